// The row commands of the Edit menu and the tables' context menu: copy, sort and delete.
#include "ui/main/MainWindow.h"

#include "core/commands/RowCommands.h"
#include "ui/main/MainActions.h"

#include <QAction>

void MainWindow::copyTable()
{
    m_rows->copyTable();
}

void MainWindow::copySelection()
{
    m_rows->copySelection();
}

void MainWindow::sortRows(bool block, bool ascending)
{
    m_rows->sortRows(block ? (ascending ? SortAction::BlockUp : SortAction::BlockDn)
                           : (ascending ? SortAction::Up : SortAction::Dn));
}

void MainWindow::deleteSelectedRows()
{
    m_rows->deleteSelectedRows();
}

void MainWindow::prepareContextMenu()
{
    // While the archive read runs, the sorts stay disabled until it ends.
    if (reading())
        return;
    if (const std::optional<bool> blockSorts = m_rows->prepareContextMenu()) {
        m_actions->m_sortBlockUpAction->setEnabled(*blockSorts);
        m_actions->m_sortBlockDownAction->setEnabled(*blockSorts);
    }
}
