/*
 * Owns the worker and its events from start() to closeMyEvents(), and passes requests from the
 * window to the worker. A request carries the material tables over, waits, and brings the received
 * ones back. Presence reports come from udev or from the worker's own scan, and both end up in
 * m_presence, which colours the link lamp while the worker is idle or not yet started.
 */
#include "core/device/DeviceLink.h"

#include "core/device/DeviceView.h"
#include "core/device/LinkColour.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/shell/ShellHooks.h"

#ifdef HYGO_HAVE_UDEV
#include "core/device/UdevMeterWatch.h"
#endif

#include <QFileInfo>

namespace {

// About once a second, as udev would tell; listing the bus is cheap.
constexpr int PresenceScanMs = 1000;

} // namespace

DeviceLink::DeviceLink(DeviceView &view, const TextCatalogue &texts, const QString &libraryFile,
                       USBThreadTiming timing)
    : m_view(view)
    , m_texts(texts)
    , m_usb(libraryFile, texts)
    , m_timing(timing)
{
    QObject::connect(&m_presence, &MeterPresence::changed, [this](bool, bool) { showPresenceOnLink(true); });
}

bool DeviceLink::isSystemLibrary(const QString &libraryFile)
{
    return QFileInfo(libraryFile).fileName() == QLatin1String(DefaultUsbLibraryFile);
}

// The worker is asked to end first and terminated only when the wait runs out.
DeviceLink::~DeviceLink()
{
    if (m_worker && m_worker->isRunning()) {
        signalTerminate();
        if (!waitWorker(WorkerEndTimeoutMs))
            killWorker();
    }
    closeMyEvents();
}

void DeviceLink::start()
{
    // A second call is harmless: the running worker and its events stay.
    if (m_worker)
        return;
    m_events = std::make_unique<DeviceEvents>(m_eventSpace);
    m_worker = std::make_unique<USBThread>(*m_events, m_usb, m_view, m_texts, m_timing);
    m_worker->setIntake(m_intake, m_readTaken);
    if (!m_eepromFile.isEmpty())
        m_worker->setEepromFile(m_eepromFile);
    // Comes after the worker is created and before it runs, because the scan is set on the worker
    // itself.
    startPresenceWatch();
    m_worker->start();
}

void DeviceLink::startPresenceWatch()
{
#ifdef HYGO_HAVE_UDEV
    // Auto takes udev only for the system's library; with another library file the worker's scan
    // is used, which asks that library.
    if (m_presenceWatch == PresenceWatch::Auto)
        m_presenceWatch = UdevMeterWatch::isAvailable() && isSystemLibrary(m_usb.libraryFile())
                              ? PresenceWatch::Udev
                              : PresenceWatch::Scan;
    if (m_presenceWatch == PresenceWatch::Udev) {
        m_udevWatch = std::make_unique<UdevMeterWatch>(m_presence);
        // If udev does not start, the watch falls through to the scan below.
        if (m_udevWatch->start())
            return;
        m_udevWatch.reset();
        m_presenceWatch = PresenceWatch::Scan;
    }
#else
    if (m_presenceWatch != PresenceWatch::None)
        m_presenceWatch = PresenceWatch::Scan;
#endif
    if (m_presenceWatch == PresenceWatch::Scan)
        m_worker->setPresenceScan(PresenceScanMs, [this](bool present) { m_presence.report(present); });
}

void DeviceLink::showPresenceOnLink(bool afterChange)
{
    // Before the library is loaded nothing runs either: udev tells the state at the very start.
    const quint8 state = workerState();
    if (!m_presence.isKnown() || (state != StateIdle && state != StateInit))
        return;
    const QColor now = m_view.linkColour();
    // After a request a red lamp stays, so that the failure remains visible; only a change of
    // presence may replace it.
    if (!afterChange && now == LinkColour::red())
        return;
    m_view.setLinkColour(m_presence.isPresent() ? LinkColour::green() : LinkColour::gray());
}

void DeviceLink::signalTerminate()
{
    if (m_events)
        m_events->request(DeviceRequest::Terminate).set();
}

bool DeviceLink::waitWorker(int timeoutMs)
{
    return !m_worker || m_worker->waitForEnd(timeoutMs);
}

void DeviceLink::killWorker()
{
    if (m_worker && m_worker->isRunning())
        m_worker->terminate();
}

void DeviceLink::closeMyEvents()
{
    // The worker goes first, since it holds a reference to the events.
    m_worker.reset();
    m_events.reset();
}

void DeviceLink::installHooks(ShellHooks &hooks)
{
    hooks.startWorker = [this] { start(); };
    hooks.signalTerminate = [this] { signalTerminate(); };
    hooks.waitWorker = [this](int timeoutMs) { return waitWorker(timeoutMs); };
    hooks.killWorker = [this] { killWorker(); };
    hooks.closeMyEvents = [this] { closeMyEvents(); };
}

RequestResult DeviceLink::request(DeviceRequest request, const std::function<bool()> &cancelRequested)
{
    // Events and worker are created and dropped together, so this test covers the worker used
    // below too.
    if (!m_events)
        return RequestResult::Failed;
    MaterialHandOver &handOver = m_worker->materialHandOver();
    handOver.send(m_materials.tables);
    const RequestResult result = requestAndWait(*m_events, request, cancelRequested);
    // Done whatever the result, so tables received before a failure are not lost.
    handOver.takeReceived(m_materials.tables);
    showPresenceOnLink(false);
    return result;
}
