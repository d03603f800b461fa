// The row commands of the Edit menu and the tables' context menu: copy, sort and delete.
#include "ui/main/MainWindow.h"

#include "core/commands/RowCommands.h"

#include <QAction>

void MainWindow::ActionCopyAllWExecute()
{
    m_rows->ActionCopyAllWExecute();
}

void MainWindow::ActionCopySelectWExecute()
{
    m_rows->ActionCopySelectWExecute();
}

void MainWindow::ActionSortExecute(bool block, bool ascending)
{
    m_rows->ActionSortExecute(block ? (ascending ? SortAction::BlockUp : SortAction::BlockDn)
                                    : (ascending ? SortAction::Up : SortAction::Dn));
}

void MainWindow::ActionDeleteSelectWExecute()
{
    m_rows->ActionDeleteSelectWExecute();
}

void MainWindow::PopupMenu1Popup()
{
    // While the archive read runs, the sorts stay disabled until it ends.
    if (reading())
        return;
    if (const std::optional<bool> blockSorts = m_rows->PopupMenu1Popup()) {
        ActionSortBlockUp->setEnabled(*blockSorts);
        ActionSortBlockDn->setEnabled(*blockSorts);
    }
}
