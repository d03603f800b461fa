// The main window's project commands, tables and comments: thin wiring of the widgets to the core.
#include "ui/main/MainWindow.h"

#include "core/app/RecentProjects.h"
#include "core/commands/HistoryCommands.h"
#include "core/commands/ProjectCommands.h"
#include "core/commands/RowCommands.h"
#include "core/project/ProjectStore.h"
#include "core/tables/CommentEditor.h"
#include "core/tables/GridModel.h"
#include "core/tables/TableRows.h"
#include "ui/main/MainCommandsView.h"
#include "ui/main/MainProjectView.h"
#include "ui/tables/ReadCountsDialog.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

void MainWindow::CreateProjectCommands()
{
    m_commandsView = std::make_unique<MainCommandsView>(*this);
    m_comments = std::make_unique<CommentEditor>(*m_store, *m_commandsView, *m_commandsView);
    connect(TimerWriteComment, &QTimer::timeout, this, &MainWindow::TimerWriteCommentTimer);
    const std::pair<QPlainTextEdit *, CommentMemo> memos[] = {{MemoComment, CommentMemo::Project},
                                                              {MemoCommentW, CommentMemo::W},
                                                              {MemoCommentGrad, CommentMemo::Grad}};
    for (const auto &[memo, which] : memos)
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, which] { m_comments->MemoCommentChange(which); });
    // StringGridWSelectCell and StringGridGradSelectCell: the row that becomes current loads its comment.
    for (const ProjectTable table : {ProjectTable::W, ProjectTable::Grad}) {
        connect(grid(table)->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, table](const QModelIndex &current) {
                    if (current.isValid())
                        m_comments->SelectCell(table, current.row() + 1);
                });
    }
}

void MainWindow::CreateRecentProjects()
{
    m_recent = std::make_unique<RecentProjects>(*m_settings, *m_commandsView);
    m_commands = std::make_unique<ProjectCommands>(*m_store, *m_projectView, *m_commandsView, *m_prompts,
                                                   *m_comments, *m_recent);
    m_history = std::make_unique<HistoryCommands>(*m_store, *m_projectView, *m_comments);
    m_rows =
        std::make_unique<RowCommands>(*m_store, *m_projectView, *m_commandsView, *m_prompts, *m_comments);
    // ActionUndoHint and ActionRedoHint: the hint names the change that the command would undo or redo.
    connect(ActionUndo, &QAction::hovered, this,
            [this] { ActionUndo->setToolTip(m_store->history().ActionUndoHint()); });
    connect(ActionRedo, &QAction::hovered, this,
            [this] { ActionRedo->setToolTip(m_store->history().ActionRedoHint()); });
}

void MainWindow::ActionUndoExecute()
{
    if (!reading())
        m_history->ActionUndoExecute();
}

void MainWindow::ActionRedoExecute()
{
    if (!reading())
        m_history->ActionRedoExecute();
}

void MainWindow::ActionNewFileExecute()
{
    m_commands->ActionNewFileExecute();
}

void MainWindow::ActionOpenExecute()
{
    m_commands->ActionOpenExecute();
}

void MainWindow::OpenProjectFile(const QString &path)
{
    m_commands->OpenProjectFile(path);
}

void MainWindow::itmProjectClick(int index)
{
    m_commands->itmProjectClick(CaptionToPath(itmProject[index]->text()));
}

void MainWindow::ActionHistoryClearExecute()
{
    m_recent->ActionHistoryClearExecute();
}

void MainWindow::ActionSaveExecute()
{
    m_commands->ActionSaveExecute();
}

void MainWindow::ActionSaveAsExecute()
{
    m_commands->ActionSaveAsExecute();
}

void MainWindow::ActionCloseExecute()
{
    m_commands->ActionCloseExecute();
}

void MainWindow::ActionDeleteProjectExecute()
{
    m_commands->ActionDeleteProjectExecute();
}

void MainWindow::FillLastOpened()
{
    m_recent->FillLastOpened();
}

void MainWindow::TimerWriteCommentTimer()
{
    m_comments->TimerWriteCommentTimer();
}

GridModel *MainWindow::gridModel(ProjectTable table) const
{
    return table == ProjectTable::W ? ModelW : ModelGrad;
}

QTableView *MainWindow::grid(ProjectTable table) const
{
    return table == ProjectTable::W ? StringGridW : StringGridGrad;
}

void MainWindow::StringGridWAddLine(const MeasurementW &m)
{
    ::StringGridWAddLine(*ModelW, m);
}

void MainWindow::StringGridGradAddLine(const MeasurementGrad &m)
{
    ::StringGridGradAddLine(*ModelGrad, m);
}

void MainWindow::FillStringGridW()
{
    ::FillStringGridW(*ModelW, m_store->ArchiveFileW());
}

void MainWindow::FillStringGridGrad()
{
    ::FillStringGridGrad(*ModelGrad, m_store->ArchiveFileGrad());
}

void MainWindow::ClearGrid(ProjectTable table)
{
    ::ClearGrid(*gridModel(table));
}

IntakeCounts MainWindow::shownCounts() const
{
    IntakeCounts counts;
    counts.RdW = quint32(ModelW->recordRows());
    counts.RdGrad = quint32(ModelGrad->recordRows());
    return counts;
}

void MainWindow::ShowIntakeCounts(const IntakeCounts &counts)
{
    ReadCountsDialog dialog(counts, this);
    dialog.setHelp([this] { ActionHelpChmExecute(); });
    dialog.exec();
}
