/*
 * Plays a USB meter to the real libusb by answering usbfs requests inside a umockdev testbed,
 * while MeterSimulator decides what the meter says. The constructor adds the root hub and, for a
 * connected meter, its device node with the callbacks attached. Each client of that node then
 * reads the descriptors and sends ioctls, and has its own Urbs to track them. A transfer takes two
 * requests: submit runs it against the simulator and queues the URB's address, and a later reap
 * hands that address back.
 */
#include "support/MeterFront.h"

#include "meter/MeterSimulator.h"

#include <umockdev.h>

#include <QByteArray>

#include <gtest/gtest.h>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// The constructor attaches the callbacks to this path, so it must name the same node as the N and
// DEVNAME entries in meterDescription().
constexpr const char *DevNode = "/dev/bus/usb/001/002";

// What the kernel gives a reader of a usbfs node: the device descriptor, then the configuration
// with its interface and endpoints. The meter has configuration 1, interface 0 and two bulk endpoints.
const QByteArray Descriptors("\x12\x01\x00\x02\x00\x00\x00\x40\xEB\x03\x50\x01\x07\x02\x01\x02\x00\x01"
                             "\x09\x02\x20\x00\x01\x01\x00\x80\x32"
                             "\x09\x04\x00\x00\x02\xFF\x00\x00\x00"
                             "\x07\x05\x01\x02\x40\x00\x00"
                             "\x07\x05\x82\x02\x40\x00\x00",
                             50);

// The root hub's node holds its descriptors, in hex.
constexpr const char *RootHub =
    "P: /devices/pci0000:00/0000:00:14.0/usb1\n"
    "N: "
    "bus/usb/001/001=12010002090001406B1D020006050302010109021900010100E0000904000001090000000705810304000C\n"
    "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DEVNAME=/dev/bus/usb/001/001\n"
    "A: busnum=1\nA: devnum=1\nA: idVendor=1d6b\nA: idProduct=0002\n";

// The N entry carries the node's contents in hex after the equals sign, made from the same
// Descriptors that onRead serves, so the two cannot drift apart.
QByteArray meterDescription()
{
    return "P: /devices/pci0000:00/0000:00:14.0/usb1/1-1\nN: bus/usb/001/002=" +
           Descriptors.toHex().toUpper() +
           "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DEVNAME=/dev/bus/usb/001/002\n"
           "A: busnum=1\nA: devnum=2\nA: idVendor=03eb\nA: idProduct=0150\n";
}

// The URBs of one open file: completed ones wait to be reaped, an IN URB with nothing to receive
// waits until the meter has something or the reader gives up and discards it.
struct Urbs
{
    // Addresses of URBs in the client's own memory, oldest first; here they serve only as
    // identities to hand back.
    std::deque<gulong> completed;
    // 0 means that no IN URB is waiting.
    gulong pendingIn = 0;
    // How far this client has read into Descriptors.
    qsizetype readOffset = 0;
};

// The device model behind the usbfs requests that the real libusb 0.1 makes of the kernel.
class UmockdevFront : public MeterFront
{
public:
    // A meter that starts out disconnected gets no node and no handler, so only the root hub can
    // be found. One that is disconnected later keeps its node, and its requests fail with ENODEV
    // instead.
    explicit UmockdevFront(const QString &folder)
        : m_meter(MeterFolder(folder))
    {
        m_testbed = umockdev_testbed_new();
        // The root hub keeps the bus in place when the meter is unplugged, as on a real machine.
        add(RootHub);
        if (!m_meter.settings().Connected)
            return;
        if (!add(meterDescription().constData()))
            return;
        GError *error = nullptr;
        m_handler = umockdev_ioctl_base_new();
        g_signal_connect(m_handler, "client-connected", G_CALLBACK(onConnected), this);
        g_signal_connect(m_handler, "handle-ioctl", G_CALLBACK(onIoctl), this);
        g_signal_connect(m_handler, "handle-read", G_CALLBACK(onRead), this);
        if (!umockdev_testbed_attach_ioctl(m_testbed, DevNode, m_handler, &error)) {
            ADD_FAILURE() << "cannot attach the meter: " << (error ? error->message : "?");
            g_clear_error(&error);
        }
    }

    // The handler is null when the constructor returned early. The signals carry a bare pointer to
    // this object, so they are disconnected before the handler reference is dropped, in case
    // something else still holds the handler.
    ~UmockdevFront() override
    {
        g_object_unref(m_testbed);
        if (m_handler) {
            g_signal_handlers_disconnect_by_data(m_handler, this);
            g_object_unref(m_handler);
        }
    }

    QString libraryPath() const override { return QStringLiteral(SYSTEM_LIBUSB); }

private:
    // A refused description is reported as a test failure here, so callers only need the result to
    // decide whether to go on.
    bool add(const char *description)
    {
        GError *error = nullptr;
        if (umockdev_testbed_add_from_string(m_testbed, description, &error))
            return true;
        ADD_FAILURE() << "cannot add a device: " << (error ? error->message : "?");
        g_clear_error(&error);
        return false;
    }

    // Hangs the state on the client object at first use, with a deleter, so it lives exactly as
    // long as that client and two opens of the node never share URBs or a read position.
    static Urbs &urbs(UMockdevIoctlClient *client)
    {
        auto *u = static_cast<Urbs *>(g_object_get_data(G_OBJECT(client), "hygo-urbs"));
        if (!u) {
            u = new Urbs;
            g_object_set_data_full(G_OBJECT(client), "hygo-urbs", u,
                                   [](gpointer p) { delete static_cast<Urbs *>(p); });
        }
        return *u;
    }

    static void onConnected(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer self)
    {
        auto *front = static_cast<UmockdevFront *>(self);
        std::lock_guard lock(front->m_mutex);
        urbs(client);
    }

    // Serves Descriptors as a file with a position. Reads of 18 bytes from the 50 get 18, 18, 14
    // and then 0, which the reader takes as the end of the file.
    static gboolean onRead(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer self)
    {
        auto *front = static_cast<UmockdevFront *>(self);
        std::lock_guard lock(front->m_mutex);
        Urbs &u = urbs(client);
        UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
        const qsizetype n = std::min<qsizetype>(arg->data_len, Descriptors.size() - u.readOffset);
        if (n > 0)
            umockdev_ioctl_data_update(
                arg, 0,
                reinterpret_cast<guint8 *>(const_cast<char *>(Descriptors.constData() + u.readOffset)),
                int(n));
        u.readOffset += std::max<qsizetype>(n, 0);
        umockdev_ioctl_client_complete(client, glong(std::max<qsizetype>(n, 0)), 0);
        return TRUE;
    }

    // The request is worked out first and completed last, so the client sees a submit take the
    // simulator's latency. The lock covers both the meter and the client's Urbs; TRUE tells
    // umockdev that the request has been handled.
    static gboolean onIoctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer self)
    {
        auto *front = static_cast<UmockdevFront *>(self);
        int latency = 0;
        {
            std::lock_guard lock(front->m_mutex);
            const auto [result, error] = front->ioctl(client, latency);
            if (latency > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(latency));
            umockdev_ioctl_client_complete(client, result, error);
        }
        return TRUE;
    }

    // Resolves the ioctl argument as a structure of size bytes; the caller owns the result.
    static UMockdevIoctlData *resolve(UMockdevIoctlData *data, gsize offset, gsize size)
    {
        // The error is dropped because a null result is enough for callers, who mostly turn it
        // into EFAULT.
        GError *error = nullptr;
        UMockdevIoctlData *resolved = umockdev_ioctl_data_resolve(data, offset, size, &error);
        g_clear_error(&error);
        return resolved;
    }

    // Result and errno as the client's ioctl call will see them.
    static std::pair<glong, int> done() { return {0, 0}; }
    static std::pair<glong, int> failed(int error) { return {-1, error}; }

    // Answers one request and sets latency only for a submit. The settings are asked for on each
    // request, so a change of Connected counts from the next one on.
    std::pair<glong, int> ioctl(UMockdevIoctlClient *client, int &latency)
    {
        const gulong request = umockdev_ioctl_client_get_request(client);
        UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
        Urbs &u = urbs(client);
        const MeterSettings s = m_meter.settings();
        const bool connected = s.Connected;
        if (!connected)
            m_meter.reset(); // without power the meter forgets what it still had to say

        switch (request) {
        case USBDEVFS_CONNECTINFO: {
            UMockdevIoctlData *info = resolve(arg, 0, sizeof(usbdevfs_connectinfo));
            if (!info)
                return failed(EFAULT);
            // Device number 2, as in the meter's description, and not a low-speed device.
            const usbdevfs_connectinfo ci{2, 0};
            std::memcpy(info->data, &ci, sizeof ci);
            g_object_unref(info);
            return done();
        }
        case USBDEVFS_SETCONFIGURATION:
        case USBDEVFS_CLAIMINTERFACE:
        case USBDEVFS_RELEASEINTERFACE: {
            UMockdevIoctlData *value = resolve(arg, 0, sizeof(unsigned int));
            if (!value)
                return failed(EFAULT);
            // The argument is copied out before the reference is dropped. Configuration 1 and
            // interface 0 are the only values accepted: claiming interface 1, for example, gives
            // EINVAL.
            unsigned int v = 0;
            std::memcpy(&v, value->data, sizeof v);
            g_object_unref(value);
            if (!connected)
                return failed(ENODEV);
            return v == (request == USBDEVFS_SETCONFIGURATION ? 1u : 0u) ? done() : failed(EINVAL);
        }
        case USBDEVFS_RESET: m_meter.reset(); return connected ? done() : failed(ENODEV);
        case USBDEVFS_RESETEP:
        case USBDEVFS_CLEAR_HALT: return connected ? done() : failed(ENODEV);
        case USBDEVFS_IOCTL: return failed(ENOSYS); // not a hub
        // The kernel's answer when no driver is bound to the interface, so there is none to
        // detach.
        case USBDEVFS_GETDRIVER: return failed(ENODATA);
        case USBDEVFS_SUBMITURB: latency = s.LatencyMs; return submit(arg, u, connected);
        case USBDEVFS_DISCARDURB: {
            // The argument itself is the URB's address, so it is read without resolving it. Zero
            // is refused first, as it would otherwise match an empty pendingIn. The discarded URB
            // moves to completed because the client still has to reap it.
            gulong address = 0;
            std::memcpy(&address, arg->data, sizeof address);
            if (address == 0 || address != u.pendingIn)
                return failed(EINVAL);
            u.pendingIn = 0;
            u.completed.push_back(address);
            return done();
        }
        case USBDEVFS_REAPURB:
        case USBDEVFS_REAPURBNDELAY: {
            // Both forms of reaping answer at once with EAGAIN when nothing is completed; neither
            // waits.
            if (u.completed.empty())
                return failed(EAGAIN);
            // The slot is resolved before the queue is touched, so a failure here leaves the URB
            // to be reaped later.
            UMockdevIoctlData *slot = resolve(arg, 0, sizeof(void *));
            if (!slot)
                return failed(EFAULT);
            const gulong address = u.completed.front();
            u.completed.pop_front();
            std::memcpy(slot->data, &address, sizeof address);
            g_object_unref(slot);
            return done();
        }
        default: return failed(ENOTTY);
        }
    }

    // Carries out a bulk transfer at once. The return value only says whether the URB was
    // accepted; the transfer's own outcome goes into its status and actual_length.
    std::pair<glong, int> submit(UMockdevIoctlData *arg, Urbs &u, bool connected)
    {
        UMockdevIoctlData *urbData = resolve(arg, 0, sizeof(usbdevfs_urb));
        if (!urbData)
            return failed(EFAULT);
        auto *urb = reinterpret_cast<usbdevfs_urb *>(urbData->data);
        // The client's address for the URB, not that of the local copy, since reap and discard
        // must deal in pointers the client knows.
        const gulong address = urbData->client_addr;
        std::pair<glong, int> result = done();
        if (!connected) {
            result = failed(ENODEV);
        } else if (urb->type != USBDEVFS_URB_TYPE_BULK || (urb->endpoint != 0x01 && urb->endpoint != 0x82) ||
                   urb->buffer_length < 0) {
            result = failed(EINVAL);
        } else {
            const int length = urb->buffer_length;
            // Follows the buffer pointer inside the URB; a zero length has nothing to resolve.
            UMockdevIoctlData *buffer =
                length > 0 ? resolve(urbData, offsetof(usbdevfs_urb, buffer), gsize(length)) : nullptr;
            urb->status = 0;
            urb->actual_length = 0;
            // An OUT transfer is always taken whole. An IN transfer completes with what the meter
            // has, perhaps less than asked: a 22-byte reply to a 64-byte request sets
            // actual_length to 22.
            if (urb->endpoint == 0x01) {
                m_meter.write(buffer ? QByteArray(reinterpret_cast<const char *>(buffer->data), length)
                                     : QByteArray());
                urb->actual_length = length;
                u.completed.push_back(address);
            } else if (const std::optional<QByteArray> reply = m_meter.read(length)) {
                std::memcpy(buffer->data, reply->constData(), size_t(reply->size()));
                urb->actual_length = int(reply->size());
                u.completed.push_back(address);
            } else {
                // With no reply the submit still succeeds, but the URB stays out of completed, so
                // reaping gives EAGAIN until a discard moves it there.
                urb->status = -EINPROGRESS;
                u.pendingIn = address;
            }
            if (buffer)
                g_object_unref(buffer);
        }
        g_object_unref(urbData);
        return result;
    }

    MeterSimulator m_meter;
    // Held by each callback while it uses m_meter or a client's Urbs.
    std::mutex m_mutex;
    UMockdevTestbed *m_testbed = nullptr;
    // Null unless the meter was connected at construction and its description was accepted.
    UMockdevIoctlBase *m_handler = nullptr;
};

} // namespace

std::unique_ptr<MeterFront> makeFront(const QString &folder)
{
    return std::make_unique<UmockdevFront>(folder);
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // umockdev-wrapper preloads the library that redirects device access to the testbed; without
    // it libusb would look at the machine's real USB bus.
    if (!qgetenv("LD_PRELOAD").contains("libumockdev-preload")) {
        std::fprintf(stderr, "run this test under umockdev-wrapper\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
