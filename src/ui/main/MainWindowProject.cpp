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
#include "core/text/Cp1251.h"
#include "ui/main/MainActions.h"
#include "ui/main/MainCommandsView.h"
#include "ui/main/MainPages.h"
#include "ui/main/MainProjectView.h"
#include "ui/tables/ReadCountsDialog.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextCursor>
#include <QTimer>

namespace {

// Connects the project commands, the two tables and the comment memos to the core objects that do
// the work. createProjectCommands() must run before createRecentProjects(), which uses the view
// and the comment editor it makes. Edits in a memo pass refuseUnstorableCharacters() before they
// reach the comment editor, and a change of the current table row loads that row's comment. Most
// of the other methods hand the call on to m_commands, m_recent, m_comments or m_pages.
const TextPair UnstorableCharacters{
    "Не сохраняется в файле проекта (кодировка Windows-1251), не вставлено: %1",
    "Cannot be stored in the project file (Windows-1251), left out: %1"};

} // namespace

void MainWindow::createProjectCommands()
{
    m_commandsView = std::make_unique<MainCommandsView>(
        *this, MainCommandsView::Parts{*m_pages, *m_actions, *m_statusLine, *m_commentTimer});
    // The one view fills two roles here, so it must exist before the editor and outlive it.
    m_comments = std::make_unique<CommentEditor>(*m_store, *m_commandsView, *m_commandsView);
    connect(m_commentTimer, &QTimer::timeout, this, &MainWindow::writePendingComments);
    for (const CommentMemo which : {CommentMemo::Project, CommentMemo::W, CommentMemo::Grad}) {
        QPlainTextEdit *memo = m_pages->memo(which);
        connect(memo, &QPlainTextEdit::textChanged, this, [this, which, memo] {
            // Taking a character out changes the text again, and that change is the one filed.
            if (!refuseUnstorableCharacters(*memo))
                m_comments->commentEdited(which);
        });
    }
    // StringGridWSelectCell and StringGridGradSelectCell: the row that becomes current loads its comment.
    for (const ProjectTable table : {ProjectTable::W, ProjectTable::Grad}) {
        // The tables must have their models by now: setModel() gives a view a new selection model,
        // and a connection to the old one would go silent.
        connect(grid(table)->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, table](const QModelIndex &current) {
                    // Clearing the current cell also arrives here, with an invalid index, and
                    // loads nothing. Valid rows count from 0 in the model and from 1 in
                    // selectCell(), so the top row is passed as 1.
                    if (current.isValid())
                        m_comments->selectCell(table, current.row() + 1);
                });
    }
}

// Removes what Windows-1251 cannot hold and names it on the status line. Returns true if it
// changed the memo, so that the caller leaves the filing to the textChanged that this change
// causes.
bool MainWindow::refuseUnstorableCharacters(QPlainTextEdit &memo)
{
    const QString text = memo.toPlainText();
    const QList<cp1251::Unencodable> refused = cp1251::unencodable(text);
    if (refused.isEmpty())
        return false;
    QString characters;
    QTextCursor cursor(memo.document());
    // The edit block makes the removals one step for the memo's undo.
    cursor.beginEditBlock();
    // From the end, so that the places before stay where they are.
    for (auto it = refused.crbegin(); it != refused.crend(); ++it) {
        // Read from the copy taken before the removals, where the places still fit.
        const QString character = text.mid(it->at, it->length);
        // A character found several times is named once. Prepending undoes the backward walk, so
        // the message follows the order of the text.
        if (!characters.contains(character))
            characters.prepend(character);
        cursor.setPosition(int(it->at));
        cursor.setPosition(int(it->at + it->length), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    setStatusBarGeneral(texts().text(UnstorableCharacters).arg(characters));
    return true;
}

void MainWindow::createRecentProjects()
{
    // Made before m_commands, which takes a reference to it.
    m_recent = std::make_unique<RecentProjects>(*m_settings, *m_commandsView, texts());
    m_commands = std::make_unique<ProjectCommands>(*m_store, *m_projectView, *m_commandsView, *m_prompts,
                                                   *m_comments, *m_recent);
    m_history = std::make_unique<HistoryCommands>(*m_store, *m_projectView, *m_comments);
    m_rows =
        std::make_unique<RowCommands>(*m_store, *m_projectView, *m_commandsView, *m_prompts, *m_comments);
    // undoHint and redoHint: the hint names the change that the command would undo or redo.
    QAction *undo = m_actions->m_undoAction;
    QAction *redo = m_actions->m_redoAction;
    // Set at each hover, because the hint changes with the history.
    connect(undo, &QAction::hovered, this, [this, undo] { undo->setToolTip(m_store->history().undoHint()); });
    connect(redo, &QAction::hovered, this, [this, redo] { redo->setToolTip(m_store->history().redoHint()); });
}

void MainWindow::undo()
{
    // An undo would change the project under a running archive read, so it does nothing then;
    // redo() keeps the same rule.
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

void MainWindow::openCommandLineProject(const QByteArray &name)
{
    m_commands->openCommandLineProject(name);
}

void MainWindow::openRecentProject(int index)
{
    // The path is recovered from the entry's caption, so the caption must stay in a form that
    // captionToPath() can read. The index is not checked and must be one of the 8 entries.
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

// Also the slot of m_commentTimer, so edits still waiting are written when it runs out.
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

// The leading :: calls the free function of the same name; without it the name would find this
// member, which takes one argument. The other table methods below do the same.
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
    // Set before exec(), which returns only once the dialog is closed.
    dialog.setHelp([this] { openHelp(); });
    dialog.exec();
}
