#include "core/device/DeviceLink.h"

#include "core/shell/ShellHooks.h"

DeviceLink::DeviceLink(DeviceView &view, const TextCatalogue &texts, const QString &libraryFile,
                       USBThreadTiming timing)
    : m_view(view)
    , m_texts(texts)
    , m_usb(libraryFile, texts)
    , m_timing(timing)
{}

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
    if (m_worker)
        return;
    m_events = std::make_unique<DeviceEvents>(m_eventSpace);
    m_worker = std::make_unique<USBThread>(*m_events, m_usb, m_view, m_texts, m_timing);
    m_worker->setIntake(m_intake, m_readTaken);
    if (!m_eepromFile.isEmpty())
        m_worker->setEepromFile(m_eepromFile);
    m_worker->start();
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
    if (!m_events)
        return RequestResult::Failed;
    MaterialHandOver &handOver = m_worker->materialHandOver();
    handOver.send(m_materials.tables);
    const RequestResult result = requestAndWait(*m_events, request, cancelRequested);
    handOver.takeReceived(m_materials.tables);
    return result;
}
