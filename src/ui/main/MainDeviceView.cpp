/*
 * Hands the reports of the device worker, the archive intake and the archive read to two
 * receivers. Texts, new rows, counts and saving go to the window; the progress bar and the link
 * colour go to the status line. The only state of its own is the intake pointer, which the summary
 * reads.
 */
#include "ui/main/MainDeviceView.h"

#include "core/device/ArchiveSummary.h"
#include "core/lang/TextCatalogue.h"
#include "core/tables/ArchiveIntake.h"
#include "core/tables/CommentEditor.h"
#include "ui/main/MainStatusLine.h"
#include "ui/main/MainWindow.h"

void MainDeviceView::showStatus(const QString &text)
{
    m_window.setStatusBarGeneral(text);
}

void MainDeviceView::printError(const QString &text)
{
    m_window.printErrorToStatusBar(text);
}

void MainDeviceView::showSummary()
{
    // Until setIntake has been called the summary is made from default-constructed counts, so it
    // can be asked for early. The counts are read at the call, in the window's current language.
    m_window.setStatusBarGeneral(
        archiveSummaryText(m_intake ? m_intake->counts() : IntakeCounts(), m_window.texts().language()));
}

void MainDeviceView::progressStart()
{
    // The range of 0 to 100 lets progressStep hand its percentage on unscaled.
    m_statusLine.showProgress(100);
}

void MainDeviceView::progressStep(int percent)
{
    m_statusLine.setProgress(percent);
}

void MainDeviceView::progressHide()
{
    m_statusLine.hideProgress();
}

QColor MainDeviceView::linkColour() const
{
    return m_statusLine.linkColour();
}

void MainDeviceView::setLinkColour(const QColor &colour)
{
    m_statusLine.setLinkColour(colour);
}

void MainDeviceView::addMoistureRow(const MeasurementW &m)
{
    m_window.addMoistureRow(m);
}

void MainDeviceView::addCalibrationRow(const MeasurementGrad &m)
{
    m_window.addCalibrationRow(m);
}

void MainDeviceView::clearProject()
{
    m_window.comments().clearMemos();
    m_window.clearGrid(ProjectTable::W);
    m_window.clearGrid(ProjectTable::Grad);
}

void MainDeviceView::setReading(bool reading)
{
    m_window.setReading(reading);
}

bool MainDeviceView::closing()
{
    return m_window.readEndsWithClose();
}

void MainDeviceView::showIntakeCounts(const IntakeCounts &counts)
{
    m_window.showIntakeCounts(counts);
}

void MainDeviceView::saveNewProject()
{
    m_window.saveProjectAs();
}
