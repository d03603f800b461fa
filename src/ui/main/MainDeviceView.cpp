#include "ui/main/MainDeviceView.h"

#include "core/device/DeviceMessages.h"
#include "ui/main/LinkIndicator.h"
#include "ui/main/TForm1.h"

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
    // The read/added counts join this text with the archive intake.
    m_window.SetStatusBarGeneral(DeviceMessages[1].text());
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
