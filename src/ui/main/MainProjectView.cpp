#include "ui/main/MainProjectView.h"

#include "core/lang/LangFiles.h"
#include "core/tables/CommentEditor.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>

MainProjectView::MainProjectView(MainWindow &form)
    : m_form(form)
{}

QString MainProjectView::GetLangMessage(const QString &key)
{
    return ::GetLangMessage(key);
}

QString MainProjectView::applicationTitle()
{
    return m_form.windowTitle();
}

void MainProjectView::NewApplicationTitle()
{
    m_form.NewApplicationTitle();
}

void MainProjectView::SetStatusBarGeneral(const QString &text)
{
    m_form.SetStatusBarGeneral(text);
}

void MainProjectView::StorePendingComments()
{
    m_form.comments().StorePendingComments();
}

void MainProjectView::FillMemoComment()
{
    m_form.comments().FillMemoComment();
}

void MainProjectView::FillStringGridW()
{
    m_form.FillStringGridW();
}

void MainProjectView::FillStringGridGrad()
{
    m_form.FillStringGridGrad();
}

void MainProjectView::SelectFirstRow(ProjectTable table)
{
    m_form.comments().SelectCell(table, 1);
}

void MainProjectView::ClearGrid(ProjectTable table)
{
    m_form.ClearGrid(table);
}

// Rows count from 1, as the heading is row 0 of a table; no selection is -1 everywhere.
GridRect MainProjectView::selection(ProjectTable table)
{
    const QItemSelection selected = m_form.grid(table)->selectionModel()->selection();
    if (selected.isEmpty())
        return {-1, -1, -1, -1};
    const QItemSelectionRange &r = selected.front();
    return {r.left(), r.top() + 1, r.right(), r.bottom() + 1};
}

void MainProjectView::setSelection(ProjectTable table, const GridRect &rect)
{
    QTableView *view = m_form.grid(table);
    if (rect.Left < 0 || rect.Top < 1) {
        m_form.AStringGridSelectCancelExecute(view);
        return;
    }
    const QAbstractItemModel *model = view->model();
    view->selectionModel()->select(
        QItemSelection(model->index(rect.Top - 1, rect.Left), model->index(rect.Bottom - 1, rect.Right)),
        QItemSelectionModel::ClearAndSelect);
}

qint32 MainProjectView::openPage()
{
    const QWidget *page = m_form.PageControl1->currentWidget();
    return page == m_form.TabSheetW ? PageW : page == m_form.TabSheetGrad ? PageGrad : PageComment;
}

void MainProjectView::setOpenPage(qint32 page)
{
    m_form.PageControl1->setCurrentWidget(page == PageW      ? m_form.TabSheetW
                                          : page == PageGrad ? m_form.TabSheetGrad
                                                             : m_form.TabSheetComment);
}

void MainProjectView::setUndoEnabled(bool enabled)
{
    m_form.ActionUndo->setEnabled(enabled);
}

void MainProjectView::setRedoEnabled(bool enabled)
{
    m_form.ActionRedo->setEnabled(enabled);
}
