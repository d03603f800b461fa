#include "core/device/USBThread.h"

#include "core/device/DeviceView.h"
#include "core/device/USBState.h"
#include "core/device/UsbTransport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

USBThread::USBThread(DeviceEvents &events, UsbTransport &usb, DeviceView &view, USBThreadTiming timing)
    : m_events(events)
    , m_usb(usb)
    , m_view(view)
    , m_timing(timing)
    , m_eepromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/EEPROM.bin"))
{
    m_usb.setErrorDisplay([this](const QString &text) { runOnWindow([&] { m_view.printError(text); }); });
}

USBThread::~USBThread()
{
    if (isRunning() && !Stop())
        terminate();
}

bool USBThread::Stop(int timeoutMs)
{
    m_events.request(DeviceRequest::Terminate).set();
    return waitForEnd(timeoutMs);
}

bool USBThread::waitForEnd(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_thread.wait(QDeadlineTimer(qMin<qint64>(10, deadline.remainingTime())))) {
        // The worker may be waiting for a window step; run it so that the worker can go on.
        QCoreApplication::sendPostedEvents(&m_windowSteps, QEvent::MetaCall);
        if (deadline.hasExpired() && !m_thread.wait(QDeadlineTimer(0)))
            return false;
    }
    return true;
}

void USBThread::run()
{
    pause(m_timing.startDelayMs);
    USBState() = StateInit;
    while (!m_terminated)
        runState();
    m_usb.CloseDevice();
    m_usb.Close();
    endRequest();
    m_events.workerEnded().set();
}

void USBThread::runState()
{
    const quint8 state = USBState();
    switch (state) {
    case StateInit:
        if (m_usb.Initialize() == 0)
            USBState() = StateIdle;
        else
            retryPause();
        break;
    case StateSearch:
        if (m_usb.FindDevice() == 0) {
            USBState() = StateIdentify;
            LinkGreen();
            meterPause(300);
        } else {
            retryPause();
        }
        break;
    case StateClose:
        m_usb.CloseDevice();
        ProgressHide();
        USBState() = StateIdle;
        break;
    case StateIdle: serveIdle(); break;
    default:
        if (runTransaction(state) != 0)
            failurePath();
        else if (USBState() == state)
            retryPause(); // the meter was not found; the transaction runs again
        break;
    }
}

int USBThread::runTransaction(quint8 state)
{
    switch (state) {
    case StateIdentify: return ReadInfo();
    case StateArchiveHeader: return ReadArchiveHeader();
    case StateArchiveRecords: return ReadArchiveRecords();
    case StateEEPROM: return ReadEEPROM();
    case StateScreen: return ReadScreen();
    case StateNamesRead: return ReadMaterialNames();
    case StateNamesWrite: return WriteMaterialNames();
    case StateCoefRead: return ReadMaterialCoefs();
    case StateCoefWrite: return WriteMaterialCoefs();
    default: return 1;
    }
}

void USBThread::serveIdle()
{
    endRequest();
    const int index = NamedEvent::waitAny(m_events.waitList(), NamedEvent::Infinite);
    if (index < 0)
        return;
    if (DeviceRequest(index) == DeviceRequest::Terminate) {
        m_terminated = true;
        return;
    }
    static constexpr quint8 StateOfRequest[ServedRequestCount] = {
        StateSearch, StateEEPROM, StateScreen, StateNamesRead, StateNamesWrite, StateCoefRead, StateCoefWrite,
    };
    m_serving = index;
    m_completed = false;
    USBState() = StateOfRequest[index];
}

void USBThread::endRequest()
{
    // Signalled only here, once the worker is back at idle, so that the requester finds the window
    // as the request left it (link colour, progress bar) when its wait ends.
    if (m_serving >= 0) {
        const DeviceRequest request = DeviceRequest(m_serving);
        (m_completed ? m_events.completion(request) : m_events.failed(request)).set();
    }
    m_serving = -1;
}

void USBThread::complete()
{
    m_completed = true;
}

void USBThread::retryPause()
{
    pause(m_timing.retryPauseMs);
    if (m_serving >= 0 && m_events.cancel(DeviceRequest(m_serving)).reset())
        USBState() = StateIdle;
}

void USBThread::failurePath()
{
    USBState() = StateIdle;
    LinkRed();
    // Drop whatever the meter still sends, so that the next exchange starts clean.
    char byte = 0;
    while (!stopping() && m_usb.ReadData(&byte, 1) == 1) {
    }
    meterPause(100);
    ProgressHide();
}

void USBThread::pause(int ms)
{
    if (!m_terminated && m_events.request(DeviceRequest::Terminate).wait(ms))
        m_terminated = true;
}

void USBThread::meterPause(int ms)
{
    pause(ms * m_timing.meterPausePercent / 100);
}

bool USBThread::stopping()
{
    if (!m_terminated && m_events.request(DeviceRequest::Terminate).reset())
        m_terminated = true;
    return m_terminated;
}

bool USBThread::send(const void *bytes, unsigned length)
{
    return !stopping() && m_usb.WriteData(bytes, length) >= 0;
}

bool USBThread::receive(void *buffer, unsigned length)
{
    // A zero-length reply needs no transfer.
    return !stopping() && (length == 0 || m_usb.ReadData(buffer, length) >= 0);
}

void USBThread::runOnWindow(const std::function<void()> &step)
{
    m_windowSteps.run(step);
}

void USBThread::ShowStatus()
{
    const QString text = StatusText;
    runOnWindow([&] { m_view.showStatus(text); });
}

void USBThread::ShowSummary()
{
    runOnWindow([&] { m_view.showSummary(); });
}

void USBThread::ProgressStart()
{
    runOnWindow([&] { m_view.progressStart(); });
}

void USBThread::ProgressStep()
{
    const int position = Progress;
    runOnWindow([&] { m_view.progressStep(position); });
}

void USBThread::ProgressHide()
{
    runOnWindow([&] { m_view.progressHide(); });
}

void USBThread::setLink(const QColor &colour)
{
    runOnWindow([&] {
        // A red flash stays visible for a moment before the next colour.
        if (m_view.linkColour() == QColor(255, 0, 0))
            QThread::msleep(20);
        m_view.setLinkColour(colour);
    });
}

void USBThread::LinkRed()
{
    setLink(QColor(255, 0, 0));
}

void USBThread::LinkYellow()
{
    setLink(QColor(255, 255, 0));
}

void USBThread::LinkGreen()
{
    setLink(QColor(0, 255, 0));
}

void USBThread::LinkGray()
{
    setLink(QColor(128, 128, 128));
}
