#include "ui/main/MainDeviceView.h"

#include "core/device/ArchiveSummary.h"
#include "ui/main/LinkIndicator.h"
#include "ui/main/MainWindow.h"

void MainDeviceView::showStatus(const QString &text)
{
    m_window.SetStatusBarGeneral(text);
}

void MainDeviceView::printError(const QString &text)
{
    m_window.PrintErrorToStatusBar(text);
}

void MainDeviceView::showSummary()
{
    m_window.SetStatusBarGeneral(ArchiveSummaryText());
}

void MainDeviceView::progressStart()
{
    m_window.ShowProgress(100);
}

void MainDeviceView::progressStep(int percent)
{
    m_window.SetProgress(percent);
}

void MainDeviceView::progressHide()
{
    m_window.HideProgress();
}

QColor MainDeviceView::linkColour() const
{
    return m_window.ShapeLink->colour();
}

void MainDeviceView::setLinkColour(const QColor &colour)
{
    m_window.SetLinkColour(colour);
}

void MainDeviceView::StringGridWAddLine(const MeasurementW &m)
{
    m_window.StringGridWAddLine(m);
}

void MainDeviceView::StringGridGradAddLine(const MeasurementGrad &m)
{
    m_window.StringGridGradAddLine(m);
}
