#pragma once

class CommentEditor;
class ProjectStore;
class ProjectView;

// Edit › Undo and Edit › Redo: one step through the project's history, then the row comments and
// the title of the state it brought back.
class HistoryCommands
{
public:
    HistoryCommands(ProjectStore &store, ProjectView &view, CommentEditor &comments);

    void undo();
    void redo();

private:
    void showRestoredState();

    ProjectStore &m_store;
    ProjectView &m_view;
    CommentEditor &m_comments;
};
