#pragma once

#include "core/commands/ProjectCommands.h"
#include "core/commands/RowCommands.h"
#include "core/settings/RecentProjects.h"
#include "core/tables/CommentEditor.h"

class MainActions;
class MainPages;
class MainStatusLine;
class MainWindow;
class QTimer;

// What the comment logic, the recent-projects list and the project commands see of the main window:
// the three memos, the comment timer, the Reopen items, the layout, the counts dialog, and for the
// row commands the tables, the clicked column, the clipboard and the sort's progress.
class MainCommandsView : public CommentMemos,
                         public OneShotTimer,
                         public RecentProjectsView,
                         public ProjectCommandsView,
                         public RowCommandsView
{
public:
    // The parts of the window that the commands reach.
    struct Parts
    {
        MainPages &pages;
        MainActions &actions;
        MainStatusLine &statusLine;
        QTimer &commentTimer;
    };

    MainCommandsView(MainWindow &form, const Parts &parts);

    QString memoText(CommentMemo memo) override;
    void setMemoText(CommentMemo memo, const QString &text) override;

    void start(int ms) override;
    void stop() override;
    bool isActive() const override;

    void setProjectItem(int k, const QString &path) override;
    void setClearEnabled(bool enabled) override;
    void setProjectsFolder(const QString &folder) override;
    void setStatusBarGeneral(const QString &text) override;

    void relayout() override;
    QString projectsFolder() override;

    GridModel &gridModel(ProjectTable table) override;
    int clickedColumn(ProjectTable table) override;
    void setClipboardText(const QString &text) override;
    void showSortProgress(const QString &text) override;

private:
    MainWindow &m_form;
    Parts m_parts;
};
