/*
 * Keeps the set of sysfs paths of the meters on the bus and reports whether it holds any. start()
 * fills it from a listing and ties the monitor's socket to readEvents, which then adds and removes
 * paths. A device seen in both the listing and an event counts once, because the set holds its
 * path.
 */
#include "core/device/UdevMeterWatch.h"

#include "core/device/MeterPresence.h"
#include "core/device/MeterProtocol.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <libudev.h>

namespace {

// sysfs gives the ids as four lower-case hex digits, so the zeros in front are needed: 0x483 must
// become "0483".
QByteArray hex4(int value)
{
    return QByteArray::number(value, 16).rightJustified(4, '0');
}

} // namespace

UdevMeterWatch::UdevMeterWatch(MeterPresence &presence, QObject *parent)
    : QObject(parent)
    , m_presence(presence)
{}

// The notifier goes first, because it watches a socket that the monitor owns. The pointers may
// still be null if start() failed or never ran.
UdevMeterWatch::~UdevMeterWatch()
{
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

bool UdevMeterWatch::isAvailable()
{
    return QFileInfo::exists(QStringLiteral("/run/udev/control"));
}

bool UdevMeterWatch::isMeter(udev_device *device)
{
    // An attribute the device lacks comes back as null, so both are checked before the comparison.
    const char *vendor = udev_device_get_sysattr_value(device, "idVendor");
    const char *product = udev_device_get_sysattr_value(device, "idProduct");
    return vendor && product && hex4(MeterProtocol::VendorId) == vendor &&
           hex4(MeterProtocol::ProductId) == product;
}

bool UdevMeterWatch::start()
{
    m_udev = udev_new();
    if (!m_udev)
        return false;
    // "udev", not "kernel": a device is announced once its rules (access for the user) have run.
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "usb", "usb_device") < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0)
        return false;
    const int fd = udev_monitor_get_fd(m_monitor);
    if (fd < 0)
        return false;

    // Listening first, then listing: a meter plugged in between is in one or the other.
    if (udev_enumerate *list = udev_enumerate_new(m_udev)) {
        udev_enumerate_add_match_subsystem(list, "usb");
        udev_enumerate_add_match_property(list, "DEVTYPE", "usb_device");
        udev_enumerate_scan_devices(list);
        for (udev_list_entry *entry = udev_enumerate_get_list_entry(list); entry;
             entry = udev_list_entry_get_next(entry)) {
            const char *path = udev_list_entry_get_name(entry);
            if (udev_device *device = udev_device_new_from_syspath(m_udev, path)) {
                if (isMeter(device))
                    m_meters.insert(path);
                udev_device_unref(device);
            }
        }
        udev_enumerate_unref(list);
    }
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &UdevMeterWatch::readEvents);
    m_presence.report(!m_meters.isEmpty());
    return true;
}

void UdevMeterWatch::readEvents()
{
    // The monitor's socket does not block: every event waiting is taken now.
    while (udev_device *device = udev_monitor_receive_device(m_monitor)) {
        const QByteArray action = udev_device_get_action(device);
        const QByteArray path = udev_device_get_syspath(device);
        if (action == "remove")
            m_meters.remove(path);
        else if (action == "add" && isMeter(device))
            m_meters.insert(path);
        udev_device_unref(device);
    }
    // Reported once after the batch, so a meter removed and added again within it shows only as
    // present.
    m_presence.report(!m_meters.isEmpty());
}
