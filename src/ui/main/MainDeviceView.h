#pragma once

#include "core/commands/ArchiveRead.h"
#include "core/device/DeviceView.h"
#include "core/tables/IntakeView.h"

class ArchiveIntake;
class MainStatusLine;
class MainWindow;

// The main window as the device worker sees it (the status line, the progress bar and the link lamp),
// as the archive intake sees it (a new row per record filed) and as the archive read sees it.
class MainDeviceView : public DeviceView, public IntakeView, public ArchiveReadView
{
public:
    MainDeviceView(MainWindow &window, MainStatusLine &statusLine)
        : m_window(window)
        , m_statusLine(statusLine)
    {}

    // The intake whose counts the summary shows.
    void setIntake(const ArchiveIntake *intake) { m_intake = intake; }

    void showStatus(const QString &text) override;
    void printError(const QString &text) override;
    void showSummary() override;
    void progressStart() override;
    void progressStep(int percent) override;
    void progressHide() override;
    QColor linkColour() const override;
    void setLinkColour(const QColor &colour) override;

    void addMoistureRow(const MeasurementW &m) override;
    void addCalibrationRow(const MeasurementGrad &m) override;

    void clearProject() override;
    void setReading(bool reading) override;
    bool closing() override;
    void showIntakeCounts(const IntakeCounts &counts) override;
    void saveNewProject() override;

private:
    MainWindow &m_window;
    MainStatusLine &m_statusLine; // the progress bar and the link lamp
    const ArchiveIntake *m_intake = nullptr;
};
