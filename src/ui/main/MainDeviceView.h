#pragma once

#include "core/device/DeviceView.h"

class TForm1;

// The main window as the device worker sees it: the status line, the progress bar and ShapeLink.
class MainDeviceView : public DeviceView
{
public:
    explicit MainDeviceView(TForm1 &window)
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

private:
    TForm1 &m_window;
};
