#pragma once

#include "core/device/DeviceView.h"
#include "core/tables/IntakeView.h"

class MainWindow;

// The main window as the device worker sees it (the status line, the progress bar and ShapeLink)
// and as the archive intake sees it (a new row per record filed).
class MainDeviceView : public DeviceView, public IntakeView
{
public:
    explicit MainDeviceView(MainWindow &window)
        : m_window(window)
    {}

    void showStatus(const QString &text) override;
    void printError(const QString &text) override;
    void showSummary() override;
    void progressStart() override;
    void progressStep(int percent) override;
    void progressHide() override;
    QColor linkColour() const override;
    void setLinkColour(const QColor &colour) override;

    void StringGridWAddLine(const MeasurementW &m) override;
    void StringGridGradAddLine(const MeasurementGrad &m) override;

private:
    MainWindow &m_window;
};
