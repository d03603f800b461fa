/*
 * Loads libusb 0.1 with dlopen, resolves its functions by name and drives one USB meter through
 * them. The order is initialize, then findDevice, then writeData and readData, which both go
 * through transfer; closeDevice drops the handle and close drops the library too. Two members
 * carry the state: m_entry is set while the functions may be called, and DeviceHandle while a
 * meter is open. Since a handle can come only from m_entry, it has to be closed before m_entry is
 * reset. Failures come back as return codes, with texts sent to the error display or kept in
 * m_loadFailure.
 */
#include "core/device/LibUSB.h"

#include "core/device/MeterProtocol.h"
#include "core/lang/TextCatalogue.h"

#include <usb.h>

#include <dlfcn.h>

#include <array>

namespace {

// Every name of the libusb 0.1 interface, in resolution order. Debian's library exports only 25 of
// them; the ten that the program calls are required, the others are resolved where present.
struct EntryName
{
    const char *name;
    // When such a function is absent, initialize gives up with 2 and names it in m_loadFailure; an
    // absent optional one leaves a null address.
    bool required;
};

// A name's index here is also the index of its address in EntryPoints::all, because initialize
// fills that array in a loop over this table and entry searches both together. The declared size
// has to match the number of rows: with too few rows the rest would be null names.
constexpr std::array<EntryName, 43> EntryNames = {{
    {"usb_bulk_read", true},
    {"usb_bulk_setup_async", false},
    {"usb_bulk_write", true},
    {"usb_cancel_async", false},
    {"usb_claim_interface", true},
    {"usb_clear_halt", false},
    {"usb_close", true},
    {"usb_control_msg", false},
    {"usb_device", false},
    {"usb_find_busses", true},
    {"usb_find_devices", true},
    {"usb_free_async", false},
    {"usb_get_busses", true},
    {"usb_get_descriptor", false},
    {"usb_get_descriptor_by_endpoint", false},
    {"usb_get_string", false},
    {"usb_get_string_simple", false},
    {"usb_get_version", false},
    {"usb_init", true},
    {"usb_install_driver_np", false},
    {"usb_install_driver_np_rundll", false},
    {"usb_install_needs_restart_np", false},
    {"usb_install_service_np", false},
    {"usb_install_service_np_rundll", false},
    {"usb_interrupt_read", false},
    {"usb_interrupt_setup_async", false},
    {"usb_interrupt_write", false},
    {"usb_isochronous_setup_async", false},
    {"usb_open", true},
    {"usb_reap_async", false},
    {"usb_reap_async_nocancel", false},
    {"usb_release_interface", false},
    {"usb_reset", false},
    {"usb_resetep", false},
    {"usb_set_altinterface", false},
    {"usb_set_configuration", true},
    {"usb_set_debug", false},
    {"usb_strerror", false},
    {"usb_submit_async", false},
    {"usb_touch_inf_file_np", false},
    {"usb_touch_inf_file_np_rundll", false},
    {"usb_uninstall_service_np", false},
    {"usb_uninstall_service_np_rundll", false},
}};

// Finds the address by name rather than by a fixed index, so rows can be added or moved without
// touching bind. The result is null for a name not in the table as well as for a function the
// library lacks. The cast to F is unchecked; the caller has to ask for the type that belongs to
// the name.
template<typename F> F entry(const std::array<void *, EntryNames.size()> &all, const char *name)
{
    for (size_t i = 0; i < EntryNames.size(); ++i) {
        if (qstrcmp(EntryNames[i].name, name) == 0)
            return reinterpret_cast<F>(all[i]);
    }
    return nullptr;
}

// Formats at most the first four bytes for the log as two-digit hexadecimal. The Identify command,
// bytes 1 and 0xFF - 1 = 0xFE, gives " (01 FE)"; a length of 0 gives " ()".
QString excerpt(const unsigned char *bytes, unsigned length)
{
    QString text = QStringLiteral(" (");
    for (unsigned i = 0; i < length && i < 4; ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    return text + QLatin1Char(')');
}

const TextPair CannotOpenText{
    "Прибор подключен, но открыть его не удалось: нет прав доступа к устройству USB или прибор отключен. "
    "В Linux установите правило udev, описанное в README, и подключите прибор заново.",
    "The meter is on the bus but cannot be opened: no access rights to its USB device, or it was unplugged. "
    "On Linux, install the udev rule described in the README and plug the meter in again."};
const TextPair CannotLoadText{"Не удалось загрузить библиотеку USB %1: %2",
                              "Can't load the USB library %1: %2"};
const TextPair MissingEntryText{"В библиотеке USB %1 нет функции %2",
                                "The USB library %1 lacks the function %2"};
const TextPair NotFoundText{
    "Прибор не подключен к шине USB или выключен. Включите прибор, подключите его к шине USB и перезапустите "
    "программу.",
    "The meter is not connected to USB or is switched off. "
    "Switch the meter on, connect it to USB and restart the program."};

} // namespace

// The pointer types are taken from the declarations in usb.h by decltype, which does not evaluate
// the functions, so calls are type-checked without linking against the library.
struct LibUSB::EntryPoints
{
    std::array<void *, EntryNames.size()> all{};
    decltype(&::usb_init) usb_init = nullptr;
    decltype(&::usb_find_busses) usb_find_busses = nullptr;
    decltype(&::usb_find_devices) usb_find_devices = nullptr;
    decltype(&::usb_get_busses) usb_get_busses = nullptr;
    decltype(&::usb_open) usb_open = nullptr;
    decltype(&::usb_set_configuration) usb_set_configuration = nullptr;
    decltype(&::usb_claim_interface) usb_claim_interface = nullptr;
    decltype(&::usb_close) usb_close = nullptr;
    decltype(&::usb_bulk_write) usb_bulk_write = nullptr;
    decltype(&::usb_bulk_read) usb_bulk_read = nullptr;

    // Must run after the whole of `all` is filled. The ten names bound here are exactly those
    // marked required in EntryNames, so after a successful initialize none of these pointers is
    // null; a function added here needs its mark there as well.
    void bind()
    {
        usb_init = entry<decltype(usb_init)>(all, "usb_init");
        usb_find_busses = entry<decltype(usb_find_busses)>(all, "usb_find_busses");
        usb_find_devices = entry<decltype(usb_find_devices)>(all, "usb_find_devices");
        usb_get_busses = entry<decltype(usb_get_busses)>(all, "usb_get_busses");
        usb_open = entry<decltype(usb_open)>(all, "usb_open");
        usb_set_configuration = entry<decltype(usb_set_configuration)>(all, "usb_set_configuration");
        usb_claim_interface = entry<decltype(usb_claim_interface)>(all, "usb_claim_interface");
        usb_close = entry<decltype(usb_close)>(all, "usb_close");
        usb_bulk_write = entry<decltype(usb_bulk_write)>(all, "usb_bulk_write");
        usb_bulk_read = entry<decltype(usb_bulk_read)>(all, "usb_bulk_read");
    }
};

LibUSB::LibUSB(QString libraryFile, const TextCatalogue &texts)
    : m_libraryFile(std::move(libraryFile))
    , m_texts(texts)
{}

// Closing still writes to the log, so whatever the log writer refers to has to outlive this
// object.
LibUSB::~LibUSB()
{
    if (m_library)
        close();
}

void LibUSB::log(const QString &line) const
{
    if (m_log)
        m_log(line);
}

// Returns 0 when the library is ready, also if it was loaded before, 1 when it cannot be loaded
// and 2 when a required function is missing. After a failure nothing stays loaded, so the call can
// simply be repeated.
int LibUSB::initialize()
{
    log(QStringLiteral("============================="));
    log(QStringLiteral("=    Initialize LibUsb      ="));
    log(QStringLiteral("============================="));
    if (m_library)
        return 0;
    log(QStringLiteral("LoadLibrary(\"%1\");").arg(m_libraryFile));
    // libusb 0.1 never frees its bus lists; kept mapped after Close, they stay reachable and the
    // next load finds the same library again.
    m_library = dlopen(m_libraryFile.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_library) {
        m_loadFailure = m_texts.text(CannotLoadText).arg(m_libraryFile, QString::fromLocal8Bit(dlerror()));
        return 1;
    }
    log(QStringLiteral("LibUsb loaded!"));
    log(QStringLiteral("Library initialize..."));
    m_entry = std::make_unique<EntryPoints>();
    for (size_t i = 0; i < EntryNames.size(); ++i) {
        m_entry->all[i] = dlsym(m_library, EntryNames[i].name);
        if (!m_entry->all[i] && EntryNames[i].required) {
            // Sets m_library back to null; otherwise the next call would take the early return and
            // report success without usable functions.
            forgetLibrary();
            m_loadFailure =
                m_texts.text(MissingEntryText).arg(m_libraryFile, QLatin1String(EntryNames[i].name));
            return 2;
        }
    }
    // Reached only with every required function resolved, so the text of an earlier failure lasts
    // until a load succeeds or fails for another reason.
    m_loadFailure.clear();
    m_entry->bind();
    m_entry->usb_init();
    log(QStringLiteral("Library initialized!"));
    return 0;
}

// Returns 0 with DeviceHandle open, and 1 when the library is not loaded or the meter is absent or
// cannot be opened. A configuration or claim error is shown but does not change the result.
int LibUSB::findDevice()
{
    if (!m_entry)
        return 1;
    log(QStringLiteral("Find buses and devices..."));
    // Buses are scanned before devices, since devices are looked for on the buses already known.
    // Both calls return the number of changes since the previous scan, which decides below whether
    // an open handle can be kept.
    const int busesChanged = m_entry->usb_find_busses();
    const int devicesChanged = m_entry->usb_find_devices();
    log(QStringLiteral("Buses and devices found!"));
    log(QStringLiteral("Device search..."));
    // Only the first meter found is used; a second one plugged in beside it is left alone.
    if (struct usb_device *dev = findMeterOnBus()) {
        // With no change on the bus the open handle still belongs to this meter, so it is kept
        // without being opened, configured and claimed again.
        if (busesChanged == 0 && devicesChanged == 0 && DeviceHandle)
            return 0;
        // The old handle goes first: if it belongs to the same meter, its claim on the interface
        // would make the new claim fail as busy.
        if (DeviceHandle)
            m_entry->usb_close(DeviceHandle);
        DeviceHandle = m_entry->usb_open(dev);
        if (!DeviceHandle) {
            // No access rights, or unplugged since the bus scan: as good as absent, but say why.
            log(QStringLiteral("Device NOT opened!"));
            if (m_showError)
                m_showError(m_texts.text(CannotOpenText));
            return 1;
        }
        // The configuration is chosen before the claim because interfaces belong to the active
        // configuration.
        const int configured = m_entry->usb_set_configuration(DeviceHandle, MeterProtocol::Configuration);
        if (configured < 0 && m_showError)
            m_showError(errorText(configured, m_texts.language()));
        const int claimed = m_entry->usb_claim_interface(DeviceHandle, MeterProtocol::Interface);
        if (claimed < 0 && m_showError)
            m_showError(errorText(claimed, m_texts.language()));
        log(QStringLiteral("Device found!"));
        return 0;
    }
    log(QStringLiteral("Device NOT found!"));
    // A handle left from before belongs to a meter that is gone; with it null, later transfers end
    // at once with -ENODEV.
    if (DeviceHandle)
        m_entry->usb_close(DeviceHandle);
    DeviceHandle = nullptr;
    if (m_showError)
        m_showError(m_texts.text(NotFoundText));
    return 1;
}

// Walks the lists that libusb built in its last scan, so the caller scans first and m_entry must
// be set. The pointer belongs to libusb and is good only until the next scan, which may free
// devices that have gone.
struct usb_device *LibUSB::findMeterOnBus() const
{
    for (usb_bus *bus = m_entry->usb_get_busses(); bus; bus = bus->next) {
        for (struct usb_device *dev = bus->devices; dev; dev = dev->next) {
            if (dev->descriptor.idVendor == MeterProtocol::VendorId &&
                dev->descriptor.idProduct == MeterProtocol::ProductId)
                return dev;
        }
    }
    return nullptr;
}

// Unlike findDevice it opens nothing and shows no error, so it can be polled.
bool LibUSB::isMeterOnBus()
{
    // Not written to the USB log: it runs every second while the program waits.
    if (!m_entry)
        return false;
    const int busesChanged = m_entry->usb_find_busses();
    const int devicesChanged = m_entry->usb_find_devices();
    // findDevice keeps a handle while nothing changed on the bus; the change is counted here now,
    // so a handle left open (after a failed exchange) may be one to a meter that has gone since.
    if ((busesChanged != 0 || devicesChanged != 0) && DeviceHandle) {
        m_entry->usb_close(DeviceHandle);
        DeviceHandle = nullptr;
    }
    return findMeterOnBus() != nullptr;
}

// The const is cast away so that both directions can share transfer; a write only reads the bytes.
int LibUSB::writeData(const void *bytes, unsigned length)
{
    return transfer(true, const_cast<void *>(bytes), length);
}

int LibUSB::readData(void *buffer, unsigned length)
{
    return transfer(false, buffer, length);
}

// Returns the number of bytes moved or a negated error number. A short transfer is returned as it
// is, so the caller has to compare the result with the length: a read of 480 bytes that brings 100
// returns 100, though the log line calls it an error.
int LibUSB::transfer(bool write, void *bytes, unsigned length)
{
    // Stays the result when the library is not loaded or no meter is open.
    int result = -ENODEV;
    char *data = static_cast<char *>(bytes);
    if (m_entry && DeviceHandle) {
        result = write ? m_entry->usb_bulk_write(DeviceHandle, MeterProtocol::EndpointOut, data, int(length),
                                                 MeterProtocol::TransferTimeoutMs)
                       : m_entry->usb_bulk_read(DeviceHandle, MeterProtocol::EndpointIn, data, int(length),
                                                MeterProtocol::TransferTimeoutMs);
    }
    // Building the line costs about as much as a transfer of the virtual meter; only a log needs it.
    if (!m_log)
        return result;
    const QString head =
        write ? QStringLiteral("LibUsb WriteData(), ") : QStringLiteral("LibUsb ReadData(), ");
    // The sign is tested first because a negative code turns into a huge number when cast to
    // unsigned.
    if (result >= 0 && unsigned(result) == length) {
        log(head + QString::number(length) + QStringLiteral(" byte(s), OK") +
            excerpt(static_cast<const unsigned char *>(bytes), length));
    } else {
        log(head + QString::number(length) + QStringLiteral(" byte(s), ERROR ") +
            errorText(result, m_texts.language()));
    }
    return result;
}

// Keeps the library loaded, so the next findDevice can open the meter again without initialize.
// Calling it with no open device just writes the log lines.
void LibUSB::closeDevice()
{
    if (DeviceHandle) {
        m_entry->usb_close(DeviceHandle);
        DeviceHandle = nullptr;
    }
    log(QStringLiteral("Device closed! (DeviceHandle=NULL)"));
    log(QStringLiteral("--------------"));
}

void LibUSB::close()
{
    log(QStringLiteral("LibUsb close..."));
    // The handle has to be closed while m_entry exists, as forgetLibrary discards the function
    // pointers.
    if (DeviceHandle) {
        m_entry->usb_close(DeviceHandle);
        DeviceHandle = nullptr;
    }
    forgetLibrary();
    log(QStringLiteral("LibUsb closed!"));
    log(QStringLiteral("============================="));
}

// Expects any device handle to be closed already. The pointers into the library are dropped before
// the library itself, and a null m_library is accepted.
void LibUSB::forgetLibrary()
{
    m_entry.reset();
    if (m_library)
        dlclose(m_library);
    m_library = nullptr;
}
