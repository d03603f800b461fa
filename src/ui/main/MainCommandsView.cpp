#include "ui/main/MainCommandsView.h"

#include "core/app/ProgramFolder.h"
#include "core/tables/GridModel.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

QPlainTextEdit *memo(MainWindow &form, CommentMemo which)
{
    switch (which) {
    case CommentMemo::W: return form.m_moistureCommentMemo;
    case CommentMemo::Grad: return form.m_calibrationCommentMemo;
    case CommentMemo::Project: break;
    }
    return form.m_projectCommentMemo;
}

} // namespace

MainCommandsView::MainCommandsView(MainWindow &form)
    : m_form(form)
{}

QString MainCommandsView::memoText(CommentMemo which)
{
    return memo(m_form, which)->toPlainText();
}

void MainCommandsView::setMemoText(CommentMemo which, const QString &text)
{
    memo(m_form, which)->setPlainText(text);
}

void MainCommandsView::start(int ms)
{
    m_form.m_commentTimer->start(ms);
}

void MainCommandsView::stop()
{
    m_form.m_commentTimer->stop();
}

bool MainCommandsView::isActive() const
{
    return m_form.m_commentTimer->isActive();
}

void MainCommandsView::setProjectItem(int k, const QString &path)
{
    m_form.m_recentProjectActions[k]->setText(pathToCaption(path));
    m_form.m_recentProjectActions[k]->setVisible(!path.isEmpty());
}

void MainCommandsView::setClearEnabled(bool enabled)
{
    m_form.m_clearRecentAction->setEnabled(enabled);
}

void MainCommandsView::setProjectsFolder(const QString &folder)
{
    setProjectsFolderPath(folder);
}

void MainCommandsView::setStatusBarGeneral(const QString &text)
{
    m_form.setStatusBarGeneral(text);
}

void MainCommandsView::relayout()
{
    m_form.relayout();
}

void MainCommandsView::showIntakeCounts()
{
    m_form.showIntakeCounts(m_form.shownCounts());
}

QString MainCommandsView::projectsFolder()
{
    return projectsFolderPath();
}

GridModel &MainCommandsView::gridModel(ProjectTable table)
{
    return *m_form.gridModel(table);
}

int MainCommandsView::clickedColumn(ProjectTable table)
{
    // The last mouse-down is kept in the table's own coordinates; the row numbers lie left of the cells.
    const QTableView *grid = m_form.grid(table);
    return grid->columnAt(grid->viewport()->mapFrom(grid, m_form.lastMouseDown()).x());
}

void MainCommandsView::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void MainCommandsView::showSortProgress(const QString &text)
{
    m_form.m_statusButton->setText(text);
    // Repaints only: a click that came meanwhile must not start another command in the middle.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
