#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>

class MeterPresence;
class QSocketNotifier;
struct udev;
struct udev_device;
struct udev_monitor;

// Tells the meter's presence from udev: the meters on the bus at start, then the events of USB
// devices that come and go, on the window thread's event loop (no thread, no polling). udev's
// events come after its rules have run, so a meter it reports is one the user may open.
class UdevMeterWatch : public QObject
{
    Q_OBJECT

public:
    explicit UdevMeterWatch(MeterPresence &presence, QObject *parent = nullptr);
    ~UdevMeterWatch() override;
    UdevMeterWatch(const UdevMeterWatch &) = delete;
    UdevMeterWatch &operator=(const UdevMeterWatch &) = delete;

    // Whether udev runs on this machine (its control socket is there).
    static bool isAvailable();
    // Lists the meters there are and starts listening; false when udev cannot be reached.
    bool start();

private:
    void readEvents();
    static bool isMeter(udev_device *device);

    MeterPresence &m_presence;
    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    QSet<QByteArray> m_meters; // their sysfs paths: a removed device has no attributes left to match
};
