// The main window's project commands, tables and comments: thin wiring of the widgets to the core.
#include "ui/main/TForm1.h"

#include "core/app/RecentProjects.h"
#include "core/commands/ProjectCommands.h"
#include "core/project/ProjectStore.h"
#include "core/tables/CommentEditor.h"
#include "core/tables/GridModel.h"
#include "core/tables/TableRows.h"
#include "ui/main/MainCommandsView.h"
#include "ui/main/MainProjectView.h"
#include "ui/tables/TfrmInfo.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

// Creates the view adapter and the comment editor and connects the memos, the tables and the timer
// to them. The tables must already have their models: a view has no selection model before that,
// and setting another model later brings a new one without the connection made here.
void TForm1::CreateProjectCommands()
{
    m_commandsView = std::make_unique<MainCommandsView>(*this);
    m_comments = std::make_unique<CommentEditor>(*m_store, *m_commandsView, *m_commandsView);
    connect(TimerWriteComment, &QTimer::timeout, this, &TForm1::TimerWriteCommentTimer);
    // Pairs each memo with its identifier, which the lambda below keeps by value. textChanged also
    // fires when code sets the text, so MemoCommentChange is called for a comment being loaded as
    // well as for typing.
    const std::pair<QPlainTextEdit *, CommentMemo> memos[] = {{MemoComment, CommentMemo::Project},
                                                              {MemoCommentW, CommentMemo::W},
                                                              {MemoCommentGrad, CommentMemo::Grad}};
    for (const auto &[memo, which] : memos)
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, which] { m_comments->MemoCommentChange(which); });
    // StringGridWSelectCell and StringGridGradSelectCell: the row that becomes current loads its comment.
    for (const ProjectTable table : {ProjectTable::W, ProjectTable::Grad}) {
        // Model rows count from 0, but SelectCell is given rows from 1: model row 0 is passed as
        // 1. No current row, as after a table is emptied, gives an invalid index and is skipped.
        connect(grid(table)->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, table](const QModelIndex &current) {
                    if (current.isValid())
                        m_comments->SelectCell(table, current.row() + 1);
                });
    }
}

// Runs after CreateProjectCommands, since it dereferences the view and the comment editor made
// there. m_recent comes first because ProjectCommands is given a reference to it.
void TForm1::CreateRecentProjects()
{
    m_recent = std::make_unique<RecentProjects>(*m_settings, *m_commandsView);
    m_commands = std::make_unique<ProjectCommands>(*m_store, *m_projectView, *m_commandsView, *m_prompts,
                                                   *m_comments, *m_recent);
}

void TForm1::ActionNewFileExecute()
{
    m_commands->ActionNewFileExecute();
}

void TForm1::ActionOpenExecute()
{
    m_commands->ActionOpenExecute();
}

void TForm1::itmProjectClick(int index)
{
    // The path is recovered from the text of the menu item, so that text must stay in the form
    // CaptionToPath can read.
    m_commands->itmProjectClick(CaptionToPath(itmProject[index]->text()));
}

void TForm1::ActionHistoryClearExecute()
{
    m_recent->ActionHistoryClearExecute();
}

void TForm1::ActionSaveExecute()
{
    m_commands->ActionSaveExecute();
}

void TForm1::ActionSaveAsExecute()
{
    m_commands->ActionSaveAsExecute();
}

void TForm1::ActionCloseExecute()
{
    m_commands->ActionCloseExecute();
}

void TForm1::ActionDeleteProjectExecute()
{
    m_commands->ActionDeleteProjectExecute();
}

void TForm1::FillLastOpened()
{
    m_recent->FillLastOpened();
}

void TForm1::TimerWriteCommentTimer()
{
    m_comments->TimerWriteCommentTimer();
}

GridModel *TForm1::gridModel(ProjectTable table) const
{
    // Any value other than W selects the Grad table; grid() follows the same rule, so model and
    // view match.
    return table == ProjectTable::W ? ModelW : ModelGrad;
}

QTableView *TForm1::grid(ProjectTable table) const
{
    return table == ProjectTable::W ? StringGridW : StringGridGrad;
}

void TForm1::StringGridWAddLine(const MeasurementW &m)
{
    ::StringGridWAddLine(*ModelW, m);
}

void TForm1::StringGridGradAddLine(const MeasurementGrad &m)
{
    ::StringGridGradAddLine(*ModelGrad, m);
}

void TForm1::FillStringGridW()
{
    ::FillStringGridW(*ModelW, m_store->ArchiveFileW());
}

void TForm1::FillStringGridGrad()
{
    ::FillStringGridGrad(*ModelGrad, m_store->ArchiveFileGrad());
}

void TForm1::ClearGrid(ProjectTable table)
{
    ::ClearGrid(*gridModel(table));
}

void TForm1::ShowIntakeCounts()
{
    // The dialog lives on the stack and exec() waits for it to close, so its help callback cannot
    // outlast the window it points to.
    TfrmInfo dialog(this);
    dialog.setHelp([this] { ActionHelpChmExecute(); });
    dialog.exec();
}
