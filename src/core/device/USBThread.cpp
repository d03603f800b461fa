#include "core/device/USBThread.h"

#include "core/device/DeviceView.h"
#include "core/device/LinkColour.h"
#include "core/device/UsbTransport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <vector>

USBThread::USBThread(DeviceEvents &events, UsbTransport &usb, DeviceView &view, const TextCatalogue &texts,
                     USBThreadTiming timing)
    : m_events(events)
    , m_usb(usb)
    , m_view(view)
    , m_texts(texts)
    , m_timing(timing)
    , m_eepromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/EEPROM.bin"))
{
    m_usb.setErrorDisplay([this](const QString &text) { runForRequester([&] { m_view.printError(text); }); });
}

USBThread::~USBThread()
{
    if (isRunning() && !stop())
        terminate();
}

bool USBThread::stop(int timeoutMs)
{
    m_events.request(DeviceRequest::Terminate).set();
    return waitForEnd(timeoutMs);
}

bool USBThread::waitForEnd(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_thread.wait(QDeadlineTimer(qMin<qint64>(10, deadline.remainingTime())))) {
        // The worker may be waiting for a window step; run it so that the worker can go on.
        m_windowSteps.runWaiting();
        if (deadline.hasExpired() && !m_thread.wait(QDeadlineTimer(0)))
            return false;
    }
    return true;
}

void USBThread::run()
{
    pause(m_timing.startDelayMs);
    setState(StateInit);
    while (!m_terminated)
        runState();
    m_usb.closeDevice();
    m_usb.close();
    endRequest();
    m_events.workerEnded().set();
}

void USBThread::runState()
{
    const quint8 state = m_state.load();
    switch (state) {
    case StateInit:
        if (m_usb.initialize() == 0) {
            setState(StateIdle);
        } else {
            showLoadFailure();
            retryPause();
        }
        break;
    case StateSearch:
        if (m_usb.findDevice() == 0) {
            setState(StateIdentify);
            linkGreen();
            meterPause(300);
        } else {
            retryPause();
        }
        break;
    case StateClose:
        m_usb.closeDevice();
        progressHide();
        setState(StateIdle);
        break;
    case StateIdle: serveIdle(); break;
    default:
        if (dropping())
            endDroppedRead(); // between two commands the meter owes nothing
        else if (runTransaction(state) != 0)
            failurePath();
        else if (m_state.load() == state)
            retryPause(); // the meter was not found; the transaction runs again
        break;
    }
}

int USBThread::runTransaction(quint8 state)
{
    switch (state) {
    case StateIdentify: return readInfo();
    case StateArchiveHeader: return readArchiveHeader();
    case StateArchiveRecords: return readArchiveRecords();
    case StateEEPROM: return readEEPROM();
    case StateScreen: return readScreen();
    case StateNamesRead: return readMaterialNames();
    case StateNamesWrite: return writeMaterialNames();
    case StateCoefRead: return readMaterialCoefs();
    case StateCoefWrite: return writeMaterialCoefs();
    default: return 1;
    }
}

void USBThread::serveIdle()
{
    endRequest();
    int timeoutMs = NamedEvent::Infinite;
    if (m_presenceReport) {
        if (!m_sinceScan.isValid() || m_sinceScan.hasExpired(m_presenceScanMs))
            scanPresence();
        timeoutMs =
            int(qBound(qint64(0), m_presenceScanMs - m_sinceScan.elapsed(), qint64(m_presenceScanMs)));
    }
    const int index = NamedEvent::waitAny(m_events.waitList(), timeoutMs);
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
    m_ticket = m_events.ledger().take(DeviceRequest(index));
    m_completed = false;
    if (std::optional<MaterialTables> sent = m_materialHandOver.takeSent())
        m_tables = *sent;
    if (DeviceRequest(index) == DeviceRequest::DataRd && m_readTaken)
        m_readTaken();
    setState(StateOfRequest[index]);
}

void USBThread::scanPresence()
{
    m_sinceScan.start();
    const bool present = m_usb.isMeterOnBus();
    if (m_reportedPresence == present)
        return;
    m_reportedPresence = present;
    runOnWindow([&] { m_presenceReport(present); });
}

void USBThread::endRequest()
{
    // Signalled only here, once the worker is back at idle, so that the requester finds the window
    // as the request left it (link colour, progress bar) when its wait ends; the tables received
    // go back before it, unless the requester has given the request up.
    if (m_serving >= 0) {
        const DeviceRequest request = DeviceRequest(m_serving);
        m_events.ledger().finish(request, m_ticket, m_completed, [this] {
            if (m_namesReceived || m_coefsReceived)
                m_materialHandOver.giveReceived(m_tables, m_namesReceived, m_coefsReceived);
        });
        (m_completed ? m_events.completion(request) : m_events.failed(request)).set();
    }
    m_namesReceived = m_coefsReceived = false;
    m_serving = -1;
}

void USBThread::complete()
{
    m_completed = true;
}

void USBThread::showLoadFailure()
{
    const QString failure = m_usb.loadFailure();
    if (failure.isEmpty() || failure == m_shownLoadFailure)
        return;
    m_shownLoadFailure = failure;
    runOnWindow([&] { m_view.showLibraryFailure(failure); });
}

void USBThread::retryPause()
{
    pause(m_timing.retryPauseMs);
    if (givenUp())
        setState(StateIdle);
}

void USBThread::failurePath()
{
    setState(StateIdle);
    linkRed();
    // Drop whatever the meter still sends, so that the next exchange starts clean.
    dropReply(-1);
    meterPause(100);
    progressHide();
}

bool USBThread::givenUp() const
{
    return m_serving >= 0 && m_events.ledger().givenUp(DeviceRequest(m_serving), m_ticket);
}

bool USBThread::dropping() const
{
    return m_serving >= 0 && droppedInBackground(DeviceRequest(m_serving)) && givenUp();
}

void USBThread::dropReply(qint64 bytes)
{
    // Large enough for the rest of a full meter's record stream in one transfer, which a meter with
    // a latency makes the only quick way; byte by byte, each byte would pay it.
    constexpr qint64 TransferSize = 65536;
    std::vector<char> sink(TransferSize);
    while (bytes != 0 && !stopping()) {
        const qint64 asked = bytes < 0 ? TransferSize : qMin(bytes, TransferSize);
        const int got = m_usb.readData(sink.data(), unsigned(asked));
        if (got < asked)
            return;
        if (bytes > 0)
            bytes -= got;
    }
}

int USBThread::endDroppedRead()
{
    setState(StateClose);
    linkGray();
    return 0;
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
    return !stopping() && m_usb.writeData(bytes, length) >= 0;
}

bool USBThread::receive(void *buffer, unsigned length)
{
    // A zero-length reply needs no transfer.
    return !stopping() && (length == 0 || m_usb.readData(buffer, length) >= 0);
}

void USBThread::runOnWindow(const std::function<void()> &step)
{
    m_windowSteps.run(step);
}

void USBThread::runForRequester(const std::function<void()> &step)
{
    if (m_serving < 0) {
        runOnWindow(step);
        return;
    }
    // Asked on the window thread, after any give-up there, so that no step of a request given up
    // comes after the requester has left.
    const DeviceRequest request = DeviceRequest(m_serving);
    const RequestLedger::Ticket ticket = m_ticket;
    runOnWindow([&] {
        if (!m_events.ledger().givenUp(request, ticket))
            step();
    });
}

void USBThread::showStatus()
{
    const QString text = StatusText;
    runForRequester([&] { m_view.showStatus(text); });
}

void USBThread::showSummary()
{
    runForRequester([&] { m_view.showSummary(); });
}

void USBThread::progressStart()
{
    runForRequester([&] { m_view.progressStart(); });
}

void USBThread::progressStep()
{
    const int position = Progress;
    runForRequester([&] { m_view.progressStep(position); });
}

void USBThread::progressHide()
{
    runOnWindow([&] { m_view.progressHide(); });
}

void USBThread::setLink(const QColor &colour)
{
    runOnWindow([&] {
        // A red flash stays visible for a moment before the next colour.
        if (m_view.linkColour() == LinkColour::red())
            QThread::msleep(20);
        m_view.setLinkColour(colour);
    });
}

void USBThread::linkRed()
{
    setLink(LinkColour::red());
}

void USBThread::linkYellow()
{
    setLink(LinkColour::yellow());
}

void USBThread::linkGreen()
{
    setLink(LinkColour::green());
}

void USBThread::linkGray()
{
    setLink(LinkColour::gray());
}
