#pragma once

#include "StderrPrompts.h"

#include "core/project/ProjectStore.h"
#include "core/tables/HeadlessView.h"

#include <QTemporaryDir>

// A project store without a window for one run of a command: the working folder is unpacked into a
// temporary folder of this run only and removed on the way out; messages go to standard error.
class HeadlessSession
{
public:
    // The messages are in the interface language of `texts`.
    explicit HeadlessSession(const TextCatalogue &texts);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession &) = delete;
    HeadlessSession &operator=(const HeadlessSession &) = delete;

    // False when the temporary folder could not be made (the reason is already on standard error).
    bool valid() const { return m_temp.isValid(); }
    // Opens a project file; false, said on standard error, when the session or the file failed.
    bool open(const QString &project) { return valid() && m_store.openProject(project); }
    ProjectStore &store() { return m_store; }
    HeadlessView &view() { return m_view; }
    Prompts &prompts() { return m_prompts; }
    // Saves the open project to path; false, said on standard error, when it was not written whole.
    bool save(const QString &path);

private:
    QTemporaryDir m_temp;
    StderrPrompts m_prompts;
    HeadlessView m_view;
    ProjectStore m_store;
};
