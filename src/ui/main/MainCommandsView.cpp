/*
 * Passes what the comment logic, the recent-projects list and the commands ask for on to the
 * window and its parts. Nothing is cached here: a memo's text, the projects folder and the timer's
 * state are read from their owners at each call. The object holds references, so the window and
 * its parts must outlive it.
 */
#include "ui/main/MainCommandsView.h"

#include "core/app/ProgramEnvironment.h"
#include "core/tables/GridModel.h"
#include "ui/main/MainActions.h"
#include "ui/main/MainPages.h"
#include "ui/main/MainStatusLine.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

MainCommandsView::MainCommandsView(MainWindow &form, const Parts &parts)
    : m_form(form)
    , m_parts(parts)
{}

QString MainCommandsView::memoText(CommentMemo which)
{
    return m_parts.pages.memo(which)->toPlainText();
}

void MainCommandsView::setMemoText(CommentMemo which, const QString &text)
{
    // setPlainText also drops the memo's undo history and emits textChanged, so a listener hears
    // this fill as it hears typing.
    m_parts.pages.memo(which)->setPlainText(text);
}

void MainCommandsView::start(int ms)
{
    // Starting a running QTimer restarts it, so repeated calls push the timeout back.
    m_parts.commentTimer.start(ms);
}

void MainCommandsView::stop()
{
    m_parts.commentTimer.stop();
}

bool MainCommandsView::isActive() const
{
    return m_parts.commentTimer.isActive();
}

void MainCommandsView::setProjectItem(int k, const QString &path)
{
    m_parts.actions.m_recentProjectActions[k]->setText(pathToCaption(path));
    // An empty path hides the item, so a slot without a project leaves no blank line in the menu.
    m_parts.actions.m_recentProjectActions[k]->setVisible(!path.isEmpty());
}

void MainCommandsView::setClearEnabled(bool enabled)
{
    m_parts.actions.m_clearRecentAction->setEnabled(enabled);
}

void MainCommandsView::setProjectsFolder(const QString &folder)
{
    m_form.environment().setProjectsFolder(folder);
}

void MainCommandsView::setStatusBarGeneral(const QString &text)
{
    m_form.setStatusBarGeneral(text);
}

void MainCommandsView::relayout()
{
    m_form.relayout();
}

QString MainCommandsView::projectsFolder()
{
    return m_form.environment().projectsFolder();
}

GridModel &MainCommandsView::gridModel(ProjectTable table)
{
    return *m_form.gridModel(table);
}

int MainCommandsView::clickedColumn(ProjectTable table)
{
    // The last mouse-down is kept in the table's own coordinates; the row numbers lie left of the cells.
    const QTableView *grid = m_parts.pages.table(table);
    // columnAt counts from the viewport's left edge and gives -1 where no column lies. Both tables
    // share one remembered point, so the answer fits only the table clicked last.
    return grid->columnAt(grid->viewport()->mapFrom(grid, m_parts.pages.lastMouseDown()).x());
}

void MainCommandsView::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void MainCommandsView::showSortProgress(const QString &text)
{
    m_parts.statusLine.setText(text);
    // Repaints only: a click that came meanwhile must not start another command in the middle.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
