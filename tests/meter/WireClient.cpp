/*
 * Drives a USB device through a libusb 0.1 library opened at run time, so a test chooses the
 * library by its path. load fills one table of function pointers per path, and clients made with
 * the same path share it. A successful open comes before send, receive and command, which pass
 * m_handle on as it stands.
 */
#include "WireClient.h"

#include <usb.h>

#include <QtEndian>

#include <dlfcn.h>

#include <map>

// An empty error means that the library opened and every symbol was found; only then may the
// pointers be called.
struct UsbApi
{
    QString error;
    void (*init)() = nullptr;
    int (*findBusses)() = nullptr;
    int (*findDevices)() = nullptr;
    usb_bus *(*getBusses)() = nullptr;
    usb_dev_handle *(*open)(struct usb_device *) = nullptr;
    int (*close)(usb_dev_handle *) = nullptr;
    int (*setConfiguration)(usb_dev_handle *, int) = nullptr;
    int (*claimInterface)(usb_dev_handle *, int) = nullptr;
    int (*bulkWrite)(usb_dev_handle *, int, const char *, int, int) = nullptr;
    int (*bulkRead)(usb_dev_handle *, int, char *, int, int) = nullptr;
};

namespace {

template<typename F> void resolve(void *lib, const char *name, F &target, QString &error)
{
    target = reinterpret_cast<F>(dlsym(lib, name));
    // The first missing name is kept; later ones leave it in place.
    if (!target && error.isEmpty())
        error = QStringLiteral("missing %1").arg(QLatin1String(name));
}

const UsbApi *load(const QString &path)
{
    // Kept for the whole process, as the program keeps its library while it runs.
    static std::map<QString, UsbApi> loaded;
    if (const auto found = loaded.find(path); found != loaded.end())
        return &found->second;
    // A std::map never moves its elements, so pointers handed out earlier stay valid when another
    // path is added. A failed load keeps its entry too, and the same path then returns the same
    // error.
    UsbApi *api = &loaded[path];
    // RTLD_NOW makes unresolved functions fail here, not at a later call; RTLD_LOCAL keeps the
    // usb_ names of several loaded libraries apart.
    void *lib = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        api->error = QString::fromLocal8Bit(dlerror());
    } else {
        resolve(lib, "usb_init", api->init, api->error);
        resolve(lib, "usb_find_busses", api->findBusses, api->error);
        resolve(lib, "usb_find_devices", api->findDevices, api->error);
        resolve(lib, "usb_get_busses", api->getBusses, api->error);
        resolve(lib, "usb_open", api->open, api->error);
        resolve(lib, "usb_close", api->close, api->error);
        resolve(lib, "usb_set_configuration", api->setConfiguration, api->error);
        resolve(lib, "usb_claim_interface", api->claimInterface, api->error);
        resolve(lib, "usb_bulk_write", api->bulkWrite, api->error);
        resolve(lib, "usb_bulk_read", api->bulkRead, api->error);
    }
    return api;
}

struct usb_device *findMeter(const UsbApi &api)
{
    // Busses come first, because libusb 0.1 looks for devices on the busses it already knows.
    api.findBusses();
    api.findDevices();
    for (usb_bus *bus = api.getBusses(); bus; bus = bus->next)
        for (struct usb_device *dev = bus->devices; dev; dev = dev->next)
            if (dev->descriptor.idVendor == 0x03EB && dev->descriptor.idProduct == 0x0150)
                return dev;
    return nullptr;
}

} // namespace

QByteArray le32(quint32 value)
{
    QByteArray b(4, '\0');
    qToLittleEndian(value, b.data());
    return b;
}

WireClient::WireClient(const QString &libraryPath)
    : m_api(load(libraryPath))
{
    if (m_api->error.isEmpty())
        m_api->init();
}

WireClient::~WireClient()
{
    close();
}

QString WireClient::loadError() const
{
    return m_api->error;
}

bool WireClient::meterListed()
{
    return m_api->error.isEmpty() && findMeter(*m_api);
}

int WireClient::searchBus()
{
    return m_api->findBusses() + m_api->findDevices();
}

bool WireClient::open()
{
    // Lets go of an earlier handle, so that a repeated open does not leak it.
    close();
    if (!m_api->error.isEmpty())
        return false;
    struct usb_device *dev = findMeter(*m_api);
    if (!dev)
        return false;
    m_handle = m_api->open(dev);
    // Stops at the first step that fails. The handle then stays set until the next close, open or
    // destruction releases it.
    return m_handle && m_api->setConfiguration(m_handle, 1) >= 0 && m_api->claimInterface(m_handle, 0) >= 0;
}

void WireClient::close()
{
    if (m_handle)
        m_api->close(m_handle);
    m_handle = nullptr;
}

int WireClient::send(const QByteArray &bytes)
{
    return m_api->bulkWrite(m_handle, 0x01, bytes.constData(), int(bytes.size()), 1000);
}

WireClient::Reply WireClient::receive(int size)
{
    Reply r;
    r.bytes = QByteArray(size, '\0');
    // The high bit of 0x82 marks an IN endpoint: number 2, towards the host.
    r.result = m_api->bulkRead(m_handle, 0x82, r.bytes.data(), size, ReadTimeoutMs);
    // Cuts the buffer to what came: 3 of 4 bytes leave 3, an error code leaves none.
    r.bytes.truncate(std::max(r.result, 0));
    return r;
}

qint64 WireClient::receiveLength()
{
    const Reply r = receive(4);
    // The wider type keeps every length apart from -1: FF FF FF FF gives 4294967295.
    return r.result == 4 ? qint64(qFromLittleEndian<quint32>(r.bytes.constData())) : -1;
}

int WireClient::command(quint8 code, const QByteArray &extra)
{
    QByteArray bytes;
    bytes.append(char(code));
    // Code 0x05, for example, goes out as 05 FA.
    bytes.append(char(0xFF - code));
    return send(bytes + extra);
}
