// The libusb 0.1 interface over the virtual meter: one bus holding the meter while meter.ini says
// it is connected. The program loads this library by path in place of the system's libusb.

#include "core/device/MeterProtocol.h"
#include "meter/MeterSimulator.h"

#include <usb.h>

#include <QByteArray>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

struct usb_dev_handle
{
    bool dead = false; // the meter was unplugged while this handle was open
    int transfers = 0; // bulk transfers since the opening, which the transfer faults count
};

namespace {

constexpr int OutEndpoint = MeterProtocol::EndpointOut;
constexpr int InEndpoint = MeterProtocol::EndpointIn;

struct Bus
{
    std::mutex mutex;
    usb_bus bus{};
    struct usb_device device
    {};
    usb_config_descriptor config{};
    usb_interface interface {};
    usb_interface_descriptor altsetting{};
    usb_endpoint_descriptor endpoints[2]{};
    std::unique_ptr<MeterSimulator> meter;
    std::set<usb_dev_handle *> handles;
    bool busesReported = false;
    bool deviceListed = false;
    bool unplugSeen = false; // a transfer found the meter gone since the last bus search
    bool pulledOut = false;  // UnplugAtTransfer struck; the meter stays out while the key is there
    char error[128] = "";

    Bus()
    {
        std::strcpy(bus.dirname, "001");
        std::strcpy(device.filename, "002");
        device.bus = &bus;
        device.devnum = 2;
        usb_device_descriptor &d = device.descriptor;
        d.bLength = USB_DT_DEVICE_SIZE;
        d.bDescriptorType = USB_DT_DEVICE;
        d.bcdUSB = 0x0200;
        d.bMaxPacketSize0 = 64;
        d.idVendor = MeterProtocol::VendorId;
        d.idProduct = MeterProtocol::ProductId;
        d.bcdDevice = 0x0207;
        d.iManufacturer = 1;
        d.iProduct = 2;
        d.bNumConfigurations = 1;

        for (int i = 0; i < 2; ++i) {
            usb_endpoint_descriptor &e = endpoints[i];
            e.bLength = USB_DT_ENDPOINT_SIZE;
            e.bDescriptorType = USB_DT_ENDPOINT;
            e.bEndpointAddress = quint8(i == 0 ? OutEndpoint : InEndpoint);
            e.bmAttributes = USB_ENDPOINT_TYPE_BULK;
            e.wMaxPacketSize = 64;
        }
        altsetting.bLength = USB_DT_INTERFACE_SIZE;
        altsetting.bDescriptorType = USB_DT_INTERFACE;
        altsetting.bNumEndpoints = 2;
        altsetting.bInterfaceClass = USB_CLASS_VENDOR_SPEC;
        altsetting.endpoint = endpoints;
        interface.altsetting = &altsetting;
        interface.num_altsetting = 1;
        config.bLength = USB_DT_CONFIG_SIZE;
        config.bDescriptorType = USB_DT_CONFIG;
        config.wTotalLength = USB_DT_CONFIG_SIZE + USB_DT_INTERFACE_SIZE + 2 * USB_DT_ENDPOINT_SIZE;
        config.bNumInterfaces = 1;
        config.bConfigurationValue = MeterProtocol::Configuration;
        config.bmAttributes = 0x80;
        config.MaxPower = 50;
        config.interface = &interface;
        device.config = &config;
    }

    // The state folder is looked up again whenever the program starts a new search, so a test can
    // point the library at another folder without reloading it.
    void locateMeter()
    {
        const QString path = MeterFolder::resolve();
        if (!meter || meter->folder().path() != path)
            meter = std::make_unique<MeterSimulator>(MeterFolder(path));
    }

    MeterSimulator &simulator()
    {
        if (!meter)
            locateMeter();
        return *meter;
    }

    // On the bus: connected, and not pulled out by the transfer fault. A meter without power forgets
    // what it still had to say.
    bool present(const MeterSettings &s)
    {
        if (!s.UnplugAtTransfer)
            pulledOut = false;
        const bool powered = s.Connected && !pulledOut;
        if (!powered && meter)
            meter->reset();
        return powered;
    }

    int fail(int code, const char *text)
    {
        std::snprintf(error, sizeof error, "%s", text);
        return code;
    }
};

Bus &theBus()
{
    static Bus b;
    return b;
}

bool isOpen(Bus &b, usb_dev_handle *h)
{
    return h && b.handles.count(h);
}

// A transfer on a handle whose meter is gone fails as the kernel reports it: no such device.
int checkTransfer(Bus &b, usb_dev_handle *h, int ep, int expectedEp, const MeterSettings &s)
{
    if (!isOpen(b, h))
        return b.fail(-EBADF, "invalid device handle");
    // A key added later strikes at the next transfer.
    if (++h->transfers >= s.UnplugAtTransfer.value_or(INT_MAX))
        b.pulledOut = true;
    if (!b.present(s)) {
        h->dead = true;
        b.unplugSeen = true;
    }
    if (h->dead)
        return b.fail(-ENODEV, "No such device");
    if (ep != expectedEp)
        return b.fail(-EINVAL, "no such endpoint");
    return 0;
}

// The transfer that checkTransfer has just counted goes unanswered.
bool silent(const usb_dev_handle *h, const MeterSettings &s)
{
    return h->transfers >= s.SilentFromTransfer.value_or(INT_MAX);
}

// How long a transfer that gets no answer waits: the shorter of the two time-outs.
int timeoutWait(int timeout, const MeterSettings &s)
{
    return timeout > 0 ? std::min(timeout, s.TimeoutMs) : s.TimeoutMs;
}

} // namespace

extern "C" {

void usb_init(void)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    b.locateMeter();
}

void usb_set_debug(int) {}

int usb_find_busses(void)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    const bool first = !b.busesReported;
    b.busesReported = true;
    return first ? 1 : 0;
}

int usb_find_devices(void)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    b.locateMeter();
    const bool connected = b.present(b.meter->settings());
    // Unplugging and plugging in again between two searches is a change too: the program must not
    // keep using the handle of the meter that went away.
    const bool changed = connected != b.deviceListed || (connected && b.unplugSeen);
    b.unplugSeen = false;
    if (!changed)
        return 0;
    b.deviceListed = connected;
    b.bus.devices = connected ? &b.device : nullptr;
    if (!connected)
        for (usb_dev_handle *h : b.handles)
            h->dead = true;
    return 1;
}

struct usb_bus *usb_get_busses(void)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    return b.busesReported ? &b.bus : nullptr;
}

usb_dev_handle *usb_open(struct usb_device *dev)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    const MeterSettings s = b.simulator().settings();
    if (dev != &b.device || !b.present(s)) {
        b.fail(-ENODEV, "No such device");
        return nullptr;
    }
    if (s.OpenDenied) {
        b.fail(-EACCES, "Permission denied");
        return nullptr;
    }
    // Opening and closing a handle tell the device nothing: a reply it had begun stays, as with a
    // real meter, until it is read, a new command replaces it or the meter loses its power.
    auto *h = new usb_dev_handle;
    b.handles.insert(h);
    return h;
}

int usb_close(usb_dev_handle *dev)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    if (!isOpen(b, dev))
        return b.fail(-EBADF, "invalid device handle");
    b.handles.erase(dev);
    delete dev;
    return 0;
}

struct usb_device *usb_device(usb_dev_handle *dev)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    return isOpen(b, dev) ? &b.device : nullptr;
}

int usb_set_configuration(usb_dev_handle *dev, int configuration)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    if (!isOpen(b, dev))
        return b.fail(-EBADF, "invalid device handle");
    return configuration == 1 ? 0 : b.fail(-EINVAL, "no such configuration");
}

int usb_claim_interface(usb_dev_handle *dev, int interface)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    if (!isOpen(b, dev))
        return b.fail(-EBADF, "invalid device handle");
    return interface == 0 ? 0 : b.fail(-EINVAL, "no such interface");
}

int usb_release_interface(usb_dev_handle *dev, int interface)
{
    return usb_claim_interface(dev, interface);
}

int usb_set_altinterface(usb_dev_handle *dev, int alternate)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    if (!isOpen(b, dev))
        return b.fail(-EBADF, "invalid device handle");
    return alternate == 0 ? 0 : b.fail(-EINVAL, "no such alternate setting");
}

int usb_resetep(usb_dev_handle *dev, unsigned int)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    return isOpen(b, dev) ? 0 : b.fail(-EBADF, "invalid device handle");
}

int usb_clear_halt(usb_dev_handle *dev, unsigned int ep)
{
    return usb_resetep(dev, ep);
}

int usb_reset(usb_dev_handle *dev)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    if (!isOpen(b, dev))
        return b.fail(-EBADF, "invalid device handle");
    b.simulator().reset();
    return 0;
}

int usb_bulk_write(usb_dev_handle *dev, int ep, const char *bytes, int size, int timeout)
{
    Bus &b = theBus();
    int wait = 0;
    int result = size;
    {
        std::lock_guard lock(b.mutex);
        const MeterSettings s = b.simulator().settings();
        wait = s.LatencyMs;
        if (const int failed = checkTransfer(b, dev, ep, OutEndpoint, s))
            return failed;
        if (size < 0 || (size > 0 && !bytes))
            return b.fail(-EINVAL, "invalid buffer");
        if (silent(dev, s)) {
            // A meter that takes nothing: the bytes never arrive.
            wait += timeoutWait(timeout, s);
            result = b.fail(-ETIMEDOUT, "Connection timed out");
        } else {
            b.simulator().write(QByteArray(bytes, size));
        }
    }
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    return result;
}

int usb_bulk_read(usb_dev_handle *dev, int ep, char *bytes, int size, int timeout)
{
    Bus &b = theBus();
    int wait = 0;
    int result = 0;
    {
        std::lock_guard lock(b.mutex);
        const MeterSettings s = b.simulator().settings();
        if (const int failed = checkTransfer(b, dev, ep, InEndpoint, s))
            return failed;
        if (size < 0 || (size > 0 && !bytes))
            return b.fail(-EINVAL, "invalid buffer");
        wait = s.LatencyMs;
        const std::optional<QByteArray> reply = silent(dev, s) ? std::nullopt : b.simulator().read(size);
        if (reply) {
            std::memcpy(bytes, reply->constData(), size_t(reply->size()));
            result = int(reply->size());
        } else {
            // Nothing to send: the read runs into the shorter of the two time-outs.
            wait += timeoutWait(timeout, s);
            result = b.fail(-ETIMEDOUT, "Connection timed out");
        }
    }
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    return result;
}

int usb_interrupt_write(usb_dev_handle *dev, int, const char *, int, int)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    return b.fail(isOpen(b, dev) ? -EINVAL : -EBADF, "the meter has no interrupt endpoints");
}

int usb_interrupt_read(usb_dev_handle *dev, int ep, char *, int size, int timeout)
{
    return usb_interrupt_write(dev, ep, nullptr, size, timeout);
}

int usb_control_msg(usb_dev_handle *dev, int, int, int, int, char *, int, int)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    return b.fail(isOpen(b, dev) ? -EPIPE : -EBADF, "control request not supported");
}

int usb_get_string(usb_dev_handle *dev, int index, int langid, char *buf, size_t buflen)
{
    // Descriptor 0 lists the languages (US English); 1 and 2 name the maker and the product, in
    // UTF-16LE as a device sends them.
    static const char *const texts[] = {nullptr, "HYGO", "HYGO-2 (virtual)"};
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    if (!isOpen(b, dev))
        return b.fail(-EBADF, "invalid device handle");
    QByteArray d;
    if (index == 0) {
        d = QByteArray("\x04\x03\x09\x04", 4);
    } else if (index >= 1 && index <= 2 && langid == 0x0409) {
        const QByteArray text = texts[index];
        d.append(char(2 + 2 * text.size()));
        d.append(char(USB_DT_STRING));
        for (char c : text) {
            d.append(c);
            d.append('\0');
        }
    } else {
        return b.fail(-EPIPE, "no such string");
    }
    const int n = int(std::min<size_t>(buflen, size_t(d.size())));
    std::memcpy(buf, d.constData(), size_t(n));
    return n;
}

int usb_get_string_simple(usb_dev_handle *dev, int index, char *buf, size_t buflen)
{
    char raw[256];
    const int n = usb_get_string(dev, index, 0x0409, raw, sizeof raw);
    if (n < 0)
        return n;
    if (index == 0 || buflen == 0)
        return theBus().fail(-EINVAL, "no such string");
    size_t out = 0;
    for (int i = 2; i + 1 < n && out + 1 < buflen; i += 2)
        buf[out++] = raw[i + 1] ? '?' : raw[i];
    buf[out] = '\0';
    return int(out);
}

int usb_get_descriptor(usb_dev_handle *dev, unsigned char type, unsigned char index, void *buf, int size)
{
    Bus &b = theBus();
    std::lock_guard lock(b.mutex);
    if (!isOpen(b, dev))
        return b.fail(-EBADF, "invalid device handle");
    if (type != USB_DT_DEVICE || index != 0 || size < 0)
        return b.fail(-EPIPE, "no such descriptor");
    const int n = std::min(size, int(USB_DT_DEVICE_SIZE));
    std::memcpy(buf, &b.device.descriptor, size_t(n));
    return n;
}

int usb_get_descriptor_by_endpoint(usb_dev_handle *dev, int, unsigned char type, unsigned char index,
                                   void *buf, int size)
{
    return usb_get_descriptor(dev, type, index, buf, size);
}

char *usb_strerror(void)
{
    return theBus().error;
}

} // extern "C"
