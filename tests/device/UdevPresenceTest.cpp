/*
 * Plugs and pulls simulated USB devices and checks the (present, first) pairs reported for the
 * meter. A device is described as text, added to a umockdev testbed and announced by a uevent; the
 * udev watch hears it, and the presence object emits a change that is appended to a list. Tests
 * wait for that list to grow, which needs the Qt event loop to run. The state found at start is
 * expected at once, in the list when the start call returns.
 */
#include "support/RecordingDeviceView.h"
#include "support/TestApplication.h"

#include "core/device/DeviceLink.h"
#include "core/device/LinkColour.h"
#include "core/device/MeterPresence.h"
#include "core/device/UdevMeterWatch.h"
#include "core/lang/TextCatalogue.h"

#include <umockdev.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// In the text umockdev parses, P is the device path, E a udev property and A a sysfs attribute.
// Keep devnum to one digit, since two zeros are put before it: 2 gives /dev/bus/usb/001/002.
QByteArray usbDevice(const char *port, int devnum, const char *vendor, const char *product)
{
    return QByteArray("P: /devices/pci0000:00/0000:00:14.0/usb1/") + port +
           "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DEVNAME=/dev/bus/usb/001/00" +
           QByteArray::number(devnum) + "\nA: busnum=1\nA: devnum=" + QByteArray::number(devnum) +
           "\nA: idVendor=" + vendor + "\nA: idProduct=" + product + "\n";
}

// A udev watch over a umockdev bus, whose devices a test adds and removes as a hand plugs them.
struct UdevBus
{
    UMockdevTestbed *testbed = umockdev_testbed_new();
    MeterPresence presence;
    std::unique_ptr<UdevMeterWatch> watch;
    QList<std::pair<bool, bool>> changes;

    UdevBus()
    {
        ensureApplication();
        QObject::connect(&presence, &MeterPresence::changed, [this](bool present, bool first) {
            changes.append({present, first});
        });
    }
    ~UdevBus() { g_object_unref(testbed); }

    void startWatch()
    {
        watch = std::make_unique<UdevMeterWatch>(presence);
        ASSERT_TRUE(watch->start());
    }
    QByteArray plug(const QByteArray &description)
    {
        GError *error = nullptr;
        // EXPECT, because a fatal assertion cannot stand in a function that returns a value.
        EXPECT_TRUE(umockdev_testbed_add_from_string(testbed, description.constData(), &error))
            << (error ? error->message : "?");
        g_clear_error(&error);
        // Drops the three characters of "P: " and stops at the first line end: Meter gives
        // /sys/devices/pci0000:00/0000:00:14.0/usb1/1-1.
        const QByteArray syspath = "/sys" + description.mid(3, description.indexOf('\n') - 3);
        // Heard only by a monitor that listens already, as on a real bus.
        umockdev_testbed_uevent(testbed, syspath.constData(), "add");
        return syspath;
    }
    void pull(const QByteArray &syspath)
    {
        // The event goes first, while the device still exists for udev to look up.
        umockdev_testbed_uevent(testbed, syspath.constData(), "remove");
        umockdev_testbed_remove_device(testbed, syspath.constData());
    }
    // Counts from the start of the test, not from the call, and returns true as well when more
    // changes than asked for have come.
    bool waitForChanges(int count)
    {
        const QDeadlineTimer deadline(ConditionWaitMs);
        while (changes.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return changes.size() >= count;
    }
};

const QByteArray Meter = usbDevice("1-1", 2, "03eb", "0150");
const QByteArray Mouse = usbDevice("1-2", 3, "046d", "c077");

} // namespace

TEST(UdevPresence, PlugsAndPullsOfTheMeterAreToldAndOtherDevicesChangeNothing)
{
    UdevBus bus;
    bus.startWatch();
    ASSERT_EQ(bus.changes.size(), 1);
    EXPECT_EQ(bus.changes[0], std::make_pair(false, true));

    QElapsedTimer sincePlug;
    sincePlug.start();
    const QByteArray meter = bus.plug(Meter);
    ASSERT_TRUE(bus.waitForChanges(2));
    std::printf("plug-in to report through udev: %lld ms\n", sincePlug.elapsed());
    EXPECT_EQ(bus.changes[1], std::make_pair(true, false));

    // Events keep their order: had the mouse changed anything, it would come before the pull-out.
    const QByteArray mouse = bus.plug(Mouse);
    bus.pull(mouse);
    bus.pull(meter);
    ASSERT_TRUE(bus.waitForChanges(3));
    EXPECT_EQ(bus.changes[2], std::make_pair(false, false));

    // The pull took the device off the testbed, so the same description can be added again; first
    // stays false on a return.
    bus.plug(Meter);
    ASSERT_TRUE(bus.waitForChanges(4));
    EXPECT_EQ(bus.changes[3], std::make_pair(true, false));
}

TEST(UdevPresence, AMeterThereAtStartIsFound)
{
    UdevBus bus;
    bus.plug(Mouse);
    bus.plug(Meter);
    // Nobody listened when the two devices were plugged, so the meter must be found among those
    // already present.
    bus.startWatch();
    ASSERT_EQ(bus.changes.size(), 1);
    EXPECT_EQ(bus.changes[0], std::make_pair(true, true));
}

// The device link of the window: the lamp follows udev from the very start, before the worker has
// loaded its library.
TEST(UdevPresence, TheLinkLampFollowsUdev)
{
    UdevBus bus;
    TextCatalogue texts;
    RecordingDeviceView view;
    DeviceLink link(view, texts, QStringLiteral("libusb-0.1.so.4"));
    link.setPresenceWatch(PresenceWatch::Udev);
    // The link has its own presence object; filing its changes in the bus's list lets
    // waitForChanges serve here without startWatch.
    QObject::connect(&link.presence(), &MeterPresence::changed, [&](bool present, bool first) {
        bus.changes.append({present, first});
    });
    link.start();
    EXPECT_EQ(link.presenceWatch(), PresenceWatch::Udev);
    ASSERT_EQ(bus.changes.size(), 1);
    EXPECT_EQ(view.link, LinkColour::gray());

    const QByteArray meter = bus.plug(Meter);
    ASSERT_TRUE(bus.waitForChanges(2));
    EXPECT_EQ(view.link, LinkColour::green());
    bus.pull(meter);
    ASSERT_TRUE(bus.waitForChanges(3));
    EXPECT_EQ(view.link, LinkColour::gray());
}
