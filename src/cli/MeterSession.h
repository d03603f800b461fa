#pragma once

#include "Interruption.h"
#include "TerminalDeviceView.h"

#include "core/device/DeviceLink.h"

#include <QTimer>

#include <functional>

class ProgramEnvironment;

// The meter for one run of a command: the worker on the USB library chosen at start, a wait that
// bounds the search for the meter (a transfer that has begun runs to its end), and the terminal's
// account of a request that did not complete (reportMeterFailure).
class MeterSession
{
public:
    // `setup` prepares the link before the worker starts (the intake, the dump file).
    MeterSession(const ProgramEnvironment &environment, TerminalDeviceView &device, int waitSeconds,
                 const std::function<void(DeviceLink &)> &setup = {});

    DeviceLink &link() { return m_link; }
    // Asked by the request's wait: true once the time is up and the meter was still not found, at
    // once when the USB library could not be loaded, and when SIGINT, SIGTERM or SIGHUP came.
    std::function<bool()> giveUp();

private:
    // A signal during the session ends the request as Cancel does, so what it brought is kept.
    Interruption::CancelScope m_signals;
    TerminalDeviceView &m_device;
    DeviceLink m_link;
    QTimer m_deadline;
    bool m_timeUp = false;
};

// Says on standard error why a request did not complete. Returns the exit status, 1.
int reportMeterFailure(TerminalDeviceView &device, RequestResult result, int waitSeconds);
