// The meter's screen image, the EEPROM dump and the About box.
#include "ui/main/MainWindow.h"

#include "core/app/ProgramEnvironment.h"
#include "core/commands/ScreenRequest.h"
#include "core/device/DeviceLink.h"
#include "core/device/ScreenArea.h"
#include "ui/about/AboutBox.h"
#include "ui/common/SecondaryWindow.h"
#include "ui/device/ScreenWindow.h"

#include <QDesktopServices>
#include <QUrl>

// Runs requests to the meter and the windows that depend on them. deviceRequest() waits for a
// result and counts the waits in m_deviceWaits, so that a close asked for meanwhile, kept in
// m_closeAfterRead, happens after the last of them. The screen window and the EEPROM dump both go
// through it.
RequestResult MainWindow::deviceRequest(DeviceRequest request, const std::function<bool()> &cancel)
{
    if (!m_device)
        return RequestResult::Failed;
    ++m_deviceWaits;
    // A pending close cancels the request as the caller's own cancel does; an empty cancel is
    // tested first because calling it would throw.
    const RequestResult result =
        m_device->request(request, [&] { return m_closeAfterRead || (cancel && cancel()); });
    // With two overlapping waits the count goes 2, 1, 0, and only the last one starts the close.
    // During an archive read the close is left alone here.
    if (--m_deviceWaits == 0 && !reading())
        readEndsWithClose();
    return result;
}

void MainWindow::openScreenWindow()
{
    // Created at the first use and kept for later screen windows.
    if (!m_screenRequest) {
        m_screenRequest =
            std::make_unique<ScreenRequest>([this](ScreenArea &area, const std::function<bool()> &cancel) {
                if (!m_device)
                    return RequestResult::Failed;
                m_device->worker().setScreenArea(&area);
                const RequestResult result = deviceRequest(DeviceRequest::ScreenRd, cancel);
                // The area belongs to the caller, so the worker must not keep its address after
                // the request.
                m_device->worker().setScreenArea(nullptr);
                return result;
            });
    }
    auto *window = new ScreenWindow(
        *m_screenRequest, m_env->programFolder() + QStringLiteral("/Screenshot.bmp"), *m_settings, *m_prompts,
        texts(), [this](const QString &text) { setStatusBarGeneral(text); }, this);
    centreOn(window, this);
    window->show();
    window->getPicture();
}

void MainWindow::dumpEeprom()
{
    if (deviceRequest(DeviceRequest::EEPROMRd) == RequestResult::Completed)
        setStatusBarGeneral(texts().message(QStringLiteral("EEPROMReaded")));
}

void MainWindow::showAbout()
{
    AboutBox::Hooks hooks{[this](const QUrl &url) {
                              return m_options.openUrl ? m_options.openUrl(url)
                                                       : QDesktopServices::openUrl(url);
                          },
                          [this] { openHelp(); }};
    AboutBox box(texts().message(QStringLiteral("Title")), windowTitle(), m_env->language(), hooks, this);
    box.exec();
}
