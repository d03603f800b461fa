// Commands whose windows and logic are not built yet. Each says so on the status line, so a click
// never silently does nothing.
#include "ui/main/MainWindow.h"

#include "core/lang/TextPair.h"

#include <QAction>

namespace {

const TextPair NotAvailableText{"«%1»: команда пока недоступна", "\"%1\": not available yet"};

} // namespace

void MainWindow::NotAvailableYet(const QAction *action)
{
    SetStatusBarGeneral(NotAvailableText.text().arg(action->text().remove(QLatin1Char('&'))));
}

void MainWindow::ActionReportExecute()
{
    NotAvailableYet(ActionReport);
}

void MainWindow::ActionMaterialCoefEditExecute()
{
    NotAvailableYet(ActionMaterialCoefEdit);
}

void MainWindow::ActionMaterialNamesEditExecute()
{
    NotAvailableYet(ActionMaterialNamesEdit);
}

void MainWindow::ActionCopyAllWExecute()
{
    NotAvailableYet(ActionCopyAllW);
}

void MainWindow::ActionCopySelectWExecute()
{
    NotAvailableYet(ActionCopySelectW);
}

void MainWindow::ActionSortExecute(bool block, bool ascending)
{
    NotAvailableYet(block ? (ascending ? ActionSortBlockUp : ActionSortBlockDn)
                          : (ascending ? ActionSortUp : ActionSortDn));
}

void MainWindow::ActionDeleteSelectWExecute()
{
    NotAvailableYet(ActionDeleteSelectW);
}
