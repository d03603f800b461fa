/*
 * Gives the project store access to the window: texts, title and table filling go to the window,
 * comments to its comment editor, selection and open page to the pages, and undo and redo to the
 * actions. Selections are translated on the way, between the store's rows counted from 1 and the
 * model's rows counted from 0.
 */
#include "ui/main/MainProjectView.h"

#include "core/lang/TextCatalogue.h"
#include "core/tables/CommentEditor.h"
#include "ui/main/MainActions.h"
#include "ui/main/MainPages.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>

MainProjectView::MainProjectView(MainWindow &form, MainPages &pages, MainActions &actions)
    : m_form(form)
    , m_pages(pages)
    , m_actions(actions)
{}

QString MainProjectView::getLangMessage(const QString &key)
{
    return m_form.texts().message(key);
}

QString MainProjectView::applicationTitle()
{
    return m_form.windowTitle();
}

void MainProjectView::newApplicationTitle()
{
    m_form.newApplicationTitle();
}

void MainProjectView::setStatusBarGeneral(const QString &text)
{
    m_form.setStatusBarGeneral(text);
}

void MainProjectView::storePendingComments()
{
    m_form.comments().storePendingComments();
}

void MainProjectView::fillMemoComment()
{
    m_form.comments().fillMemoComment();
}

void MainProjectView::fillMoistureTable()
{
    m_form.fillMoistureTable();
}

void MainProjectView::fillCalibrationTable()
{
    m_form.fillCalibrationTable();
}

void MainProjectView::selectFirstRow(ProjectTable table)
{
    m_form.comments().selectCell(table, 1);
}

void MainProjectView::clearGrid(ProjectTable table)
{
    m_form.clearGrid(table);
}

// Rows count from 1, as the heading is row 0 of a table; no selection is -1 everywhere.
GridRect MainProjectView::selection(ProjectTable table)
{
    const QItemSelection selected = m_pages.table(table)->selectionModel()->selection();
    if (selected.isEmpty())
        return {-1, -1, -1, -1};
    // The tables allow one contiguous block, so the first range is taken as the whole selection.
    // Model rows 0 to 2 come out as Top 1 and Bottom 3; columns are not shifted.
    const QItemSelectionRange &r = selected.front();
    return {r.left(), r.top() + 1, r.right(), r.bottom() + 1};
}

void MainProjectView::setSelection(ProjectTable table, const GridRect &rect)
{
    QTableView *view = m_pages.table(table);
    // Catches the -1 rectangle that selection() gives for no selection, so a saved empty selection
    // is restored as empty.
    if (rect.Left < 0 || rect.Top < 1) {
        m_pages.clearSelection(table);
        return;
    }
    const QAbstractItemModel *model = view->model();
    // Top 1 and Bottom 3 select model rows 0 to 2 in place of the old selection. The current cell
    // does not move.
    view->selectionModel()->select(
        QItemSelection(model->index(rect.Top - 1, rect.Left), model->index(rect.Bottom - 1, rect.Right)),
        QItemSelectionModel::ClearAndSelect);
}

qint32 MainProjectView::openPage()
{
    return m_pages.openPage();
}

void MainProjectView::setOpenPage(qint32 page)
{
    // Any number that is neither of the table pages opens the comment page.
    m_pages.setOpenPage(page == PageW ? PageW : page == PageGrad ? PageGrad : PageComment);
}

void MainProjectView::setUndoEnabled(bool enabled)
{
    m_actions.m_undoAction->setEnabled(enabled);
}

void MainProjectView::setRedoEnabled(bool enabled)
{
    m_actions.m_redoAction->setEnabled(enabled);
}
