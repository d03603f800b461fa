#pragma once

#include <QObject>

// How the program learns that the meter was plugged in or pulled out while no request runs.
enum class PresenceWatch {
    None, // it does not: the meter is looked for when a request needs it
    Auto, // udev where it runs and the system's libusb is used, else Scan
    Scan, // the worker lists the bus devices about once a second
    Udev,
};

// Whether the meter is plugged in, as its watch last said (udev, or the worker's look at the bus).
// Lives on the window thread.
class MeterPresence : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isKnown() const { return m_known; }
    bool isPresent() const { return m_present; }
    // From the watch; says changed when the state differs, and at the first report.
    void report(bool present);

Q_SIGNALS:
    // first: the state the program found at its start, not a plug-in or a pull-out.
    void changed(bool present, bool first);

private:
    bool m_known = false;
    bool m_present = false;
};
