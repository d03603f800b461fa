#pragma once

#include "Interruption.h"
#include "StderrPrompts.h"

#include "core/project/ProjectStore.h"
#include "core/tables/HeadlessView.h"

#include <optional>

// A project store without a window for one run of a command: the project is unpacked into a working
// folder of this run only, made and held as the window's are, and removed on the way out (a killed
// run's folder is removed by the next run), also when a signal ends the run; messages go to standard error.
class HeadlessSession
{
public:
    // The messages are in the interface language of `texts`.
    explicit HeadlessSession(const TextCatalogue &texts);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession &) = delete;
    HeadlessSession &operator=(const HeadlessSession &) = delete;

    // False when the working folder could not be made (the reason is already on standard error).
    bool valid() const { return !m_store.workFolder().isEmpty(); }
    // Opens a project file; false, said on standard error, when the session or the file failed.
    bool open(const QString &project) { return valid() && m_store.openProject(project); }
    ProjectStore &store() { return m_store; }
    HeadlessView &view() { return m_view; }
    Prompts &prompts() { return m_prompts; }
    // Saves the open project to path; false, said on standard error, when it was not written whole.
    bool save(const QString &path);

private:
    StderrPrompts m_prompts;
    HeadlessView m_view;
    ProjectStore m_store;
    std::optional<Interruption::TemporaryFolder> m_removedOnSignal;
};
