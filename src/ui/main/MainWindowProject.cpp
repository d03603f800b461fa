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
    connect(TimerWriteComment, &QTimer::timeout, this, &MainWindow::writePendingComments);
    const std::pair<QPlainTextEdit *, CommentMemo> memos[] = {{MemoComment, CommentMemo::Project},
                                                              {MemoCommentW, CommentMemo::W},
                                                              {MemoCommentGrad, CommentMemo::Grad}};
    for (const auto &[memo, which] : memos)
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, which] { m_comments->commentEdited(which); });
    // StringGridWSelectCell and StringGridGradSelectCell: the row that becomes current loads its comment.
    for (const ProjectTable table : {ProjectTable::W, ProjectTable::Grad}) {
        connect(grid(table)->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, table](const QModelIndex &current) {
                    if (current.isValid())
                        m_comments->selectCell(table, current.row() + 1);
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
    // undoHint and redoHint: the hint names the change that the command would undo or redo.
    connect(ActionUndo, &QAction::hovered, this,
            [this] { ActionUndo->setToolTip(m_store->history().undoHint()); });
    connect(ActionRedo, &QAction::hovered, this,
            [this] { ActionRedo->setToolTip(m_store->history().redoHint()); });
}

void MainWindow::undo()
{
    if (!reading())
        m_history->undo();
}

void MainWindow::redo()
{
    if (!reading())
        m_history->redo();
}

void MainWindow::newProject()
{
    m_commands->newProject();
}

void MainWindow::chooseAndOpenProject()
{
    m_commands->chooseAndOpenProject();
}

void MainWindow::openProjectFile(const QString &path)
{
    m_commands->openProjectFile(path);
}

void MainWindow::openRecentProject(int index)
{
    m_commands->openRecentProject(captionToPath(itmProject[index]->text()));
}

void MainWindow::clearRecentProjects()
{
    m_recent->clearRecentProjects();
}

void MainWindow::saveCurrentProject()
{
    m_commands->saveCurrentProject();
}

void MainWindow::saveProjectAs()
{
    m_commands->saveProjectAs();
}

void MainWindow::closeCurrentProject()
{
    m_commands->closeCurrentProject();
}

void MainWindow::deleteCurrentProject()
{
    m_commands->deleteCurrentProject();
}

void MainWindow::fillLastOpened()
{
    m_recent->fillLastOpened();
}

void MainWindow::writePendingComments()
{
    m_comments->writePendingComments();
}

GridModel *MainWindow::gridModel(ProjectTable table) const
{
    return table == ProjectTable::W ? ModelW : ModelGrad;
}

QTableView *MainWindow::grid(ProjectTable table) const
{
    return table == ProjectTable::W ? m_moistureTable : m_calibrationTable;
}

void MainWindow::addMoistureRow(const MeasurementW &m)
{
    ::addMoistureRow(*ModelW, m);
}

void MainWindow::addCalibrationRow(const MeasurementGrad &m)
{
    ::addCalibrationRow(*ModelGrad, m);
}

void MainWindow::fillMoistureTable()
{
    ::fillMoistureTable(*ModelW, m_store->archiveFileW());
}

void MainWindow::fillCalibrationTable()
{
    ::fillCalibrationTable(*ModelGrad, m_store->archiveFileGrad());
}

void MainWindow::clearGrid(ProjectTable table)
{
    ::clearGrid(*gridModel(table));
}

IntakeCounts MainWindow::shownCounts() const
{
    IntakeCounts counts;
    counts.RdW = quint32(ModelW->recordRows());
    counts.RdGrad = quint32(ModelGrad->recordRows());
    return counts;
}

void MainWindow::showIntakeCounts(const IntakeCounts &counts)
{
    ReadCountsDialog dialog(counts, this);
    dialog.setHelp([this] { ActionHelpChmExecute(); });
    dialog.exec();
}
