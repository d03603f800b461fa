// The main window's project commands, tables and comments: thin wiring of the widgets to the core.
#include "ui/main/MainWindow.h"

#include "core/app/ProgramEnvironment.h"

#include "core/commands/HistoryCommands.h"
#include "core/commands/ProjectCommands.h"
#include "core/commands/RowCommands.h"
#include "core/project/ProjectStore.h"
#include "core/settings/RecentProjects.h"
#include "core/tables/CommentEditor.h"
#include "core/tables/GridModel.h"
#include "core/tables/TableRows.h"
#include "ui/main/MainActions.h"
#include "ui/main/MainCommandsView.h"
#include "ui/main/MainPages.h"
#include "ui/main/MainProjectView.h"
#include "ui/tables/ReadCountsDialog.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

void MainWindow::createProjectCommands()
{
    m_commandsView = std::make_unique<MainCommandsView>(
        *this, MainCommandsView::Parts{*m_pages, *m_actions, *m_statusLine, *m_commentTimer});
    m_comments = std::make_unique<CommentEditor>(*m_store, *m_commandsView, *m_commandsView);
    connect(m_commentTimer, &QTimer::timeout, this, &MainWindow::writePendingComments);
    for (const CommentMemo which : {CommentMemo::Project, CommentMemo::W, CommentMemo::Grad})
        connect(m_pages->memo(which), &QPlainTextEdit::textChanged, this,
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

void MainWindow::createRecentProjects()
{
    m_recent = std::make_unique<RecentProjects>(*m_settings, *m_commandsView, texts());
    m_commands = std::make_unique<ProjectCommands>(*m_store, *m_projectView, *m_commandsView, *m_prompts,
                                                   *m_comments, *m_recent);
    m_history = std::make_unique<HistoryCommands>(*m_store, *m_projectView, *m_comments);
    m_rows =
        std::make_unique<RowCommands>(*m_store, *m_projectView, *m_commandsView, *m_prompts, *m_comments);
    // undoHint and redoHint: the hint names the change that the command would undo or redo.
    QAction *undo = m_actions->m_undoAction;
    QAction *redo = m_actions->m_redoAction;
    connect(undo, &QAction::hovered, this, [this, undo] { undo->setToolTip(m_store->history().undoHint()); });
    connect(redo, &QAction::hovered, this, [this, redo] { redo->setToolTip(m_store->history().redoHint()); });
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
    m_commands->openRecentProject(captionToPath(m_actions->m_recentProjectActions[index]->text()));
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
    return m_pages->model(table);
}

QTableView *MainWindow::grid(ProjectTable table) const
{
    return m_pages->table(table);
}

void MainWindow::addMoistureRow(const MeasurementW &m)
{
    ::addMoistureRow(*gridModel(ProjectTable::W), m, m_env->language());
}

void MainWindow::addCalibrationRow(const MeasurementGrad &m)
{
    ::addCalibrationRow(*gridModel(ProjectTable::Grad), m, m_env->language());
}

void MainWindow::fillMoistureTable()
{
    ::fillMoistureTable(*gridModel(ProjectTable::W), m_store->archiveFileW(), m_env->language());
}

void MainWindow::fillCalibrationTable()
{
    ::fillCalibrationTable(*gridModel(ProjectTable::Grad), m_store->archiveFileGrad(), m_env->language());
}

void MainWindow::clearGrid(ProjectTable table)
{
    ::clearGrid(*gridModel(table));
}

void MainWindow::showIntakeCounts(const IntakeCounts &counts)
{
    ReadCountsDialog dialog(counts, m_env->language(), this);
    dialog.setHelp([this] { openHelp(); });
    dialog.exec();
}
