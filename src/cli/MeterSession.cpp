#include "MeterSession.h"

#include "core/app/ProgramEnvironment.h"

MeterSession::MeterSession(const ProgramEnvironment &environment, TerminalDeviceView &device, int waitSeconds,
                           const std::function<void(DeviceLink &)> &setup)
    : m_device(device)
    , m_link(device, environment.texts(), environment.usbLibraryFile(), USBThreadTiming{0, 250})
{
    if (setup)
        setup(m_link);
    m_link.start();
    // The timer wakes the request's wait when the time is up.
    m_deadline.setSingleShot(true);
    QObject::connect(&m_deadline, &QTimer::timeout, [this] { m_timeUp = true; });
    m_deadline.start(std::chrono::seconds(waitSeconds));
}

std::function<bool()> MeterSession::giveUp()
{
    // Without its library the worker cannot look for the meter, so waiting longer finds nothing.
    return [this] {
        return Interruption::signal() != 0 || m_device.libraryFailed() || (m_timeUp && !m_device.found());
    };
}

int reportMeterFailure(TerminalDeviceView &device, RequestResult result, int waitSeconds)
{
    device.reportFailure(result, waitSeconds);
    return 1;
}
