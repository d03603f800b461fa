#pragma once

#include "core/shell/Prompts.h"

#include <QString>

class CommentEditor;
struct TextPair;
class ProjectStore;
class ProjectView;
class RecentProjects;
class TextCatalogue;

// What the project commands need of the main window beyond the store's view.
class ProjectCommandsView
{
public:
    virtual ~ProjectCommandsView() = default;
    // Lays the window out again.
    virtual void relayout() = 0;
    // The folder offered by the project file dialogs.
    virtual QString projectsFolder() = 0;
};

// The File menu's project commands. Each asks what it needs through Prompts, drives the store,
// empties or refills the tables and memos, refreshes the title and reports on the status line.
class ProjectCommands
{
public:
    ProjectCommands(ProjectStore &store, ProjectView &view, ProjectCommandsView &window, Prompts &prompts,
                    CommentEditor &comments, RecentProjects &recent);

    void newProject();
    void chooseAndOpenProject();
    // Reopens a project of the recent list by its path.
    void openRecentProject(const QString &path);
    // Opens the project named on the command line or by the desktop (a double click on the file).
    void openProjectFile(const QString &path);
    // The same by the name's bytes as the command line gives them: a name that does not decode would
    // stand for another file, so it is said and nothing is opened.
    void openCommandLineProject(const QByteArray &name);
    // Save writes the project's file; a project open read-only says so and goes to Save As.
    void saveCurrentProject();
    // True when the project was saved under the chosen name.
    bool saveProjectAs();
    void closeCurrentProject();
    void deleteCurrentProject();

    // The unsaved-changes question before the project is closed or replaced; Yes saves, by Save As for
    // a project open read-only. Cancel when the user cancelled or the save failed.
    Prompts::Button askSaveChanges();

    // The project file dialogs' filter in the interface language.
    QString projectFilter() const;

private:
    void openChosen(const QString &path);
    void emptyWindow();
    void showWriteError();
    void inform(const TextPair &text);
    Prompts::FileChoice projectChoice(const QString &fileName) const;

    ProjectStore &m_store;
    const TextCatalogue &m_texts;
    ProjectView &m_view;
    ProjectCommandsView &m_window;
    Prompts &m_prompts;
    CommentEditor &m_comments;
    RecentProjects &m_recent;
};
