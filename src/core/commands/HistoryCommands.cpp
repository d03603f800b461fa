#include "core/commands/HistoryCommands.h"

#include "core/project/ProjectStore.h"
#include "core/project/ProjectView.h"
#include "core/tables/CommentEditor.h"

HistoryCommands::HistoryCommands(ProjectStore &store, ProjectView &view, CommentEditor &comments)
    : m_store(store)
    , m_view(view)
    , m_comments(comments)
{}

void HistoryCommands::undo()
{
    m_store.history().undoStep();
    showRestoredState();
}

void HistoryCommands::redo()
{
    m_store.history().redoStep();
    showRestoredState();
}

void HistoryCommands::showRestoredState()
{
    // The row memos still show the comments of the state that was left; what is typed next must
    // go to the record the restored table shows in that row.
    m_comments.reloadRowComments();
    m_view.newApplicationTitle();
}
