#pragma once

#include "core/device/UsbTransport.h"

#include <QString>

#include <functional>
#include <memory>

class TextCatalogue;

struct usb_dev_handle;

// The libusb 0.1 interface, loaded at run time from a library file: finds the HYGO-2 meter on the
// buses, opens and claims it, and moves bytes with bulk transfers. Used by one thread at a time.
class LibUSB : public UsbTransport
{
public:
    using LogWriter = std::function<void(const QString &line)>;

    // Its messages are in the interface language of `texts`.
    LibUSB(QString libraryFile, const TextCatalogue &texts);
    ~LibUSB() override;
    LibUSB(const LibUSB &) = delete;
    LibUSB &operator=(const LibUSB &) = delete;

    // Each step is written here (the USB log).
    void setLog(LogWriter log) { m_log = std::move(log); }
    void setErrorDisplay(ErrorDisplay display) override { m_showError = std::move(display); }

    int initialize() override;
    QString loadFailure() const override { return m_loadFailure; }
    int findDevice() override;
    bool isMeterOnBus() override;
    int writeData(const void *bytes, unsigned length) override;
    int readData(void *buffer, unsigned length) override;
    void closeDevice() override;
    void close() override;

    // The text of a library result in the current language; codes are negated error numbers.
    static QString errorText(int code, quint8 lang);

    const QString &libraryFile() const { return m_libraryFile; }
    bool isLoaded() const { return m_library != nullptr; }
    bool hasDevice() const { return DeviceHandle != nullptr; }

private:
    struct EntryPoints;

    void log(const QString &line) const;
    struct usb_device *findMeterOnBus() const;
    int transfer(bool write, void *bytes, unsigned length);
    void forgetLibrary();

    QString m_libraryFile;
    QString m_loadFailure;
    void *m_library = nullptr;
    usb_dev_handle *DeviceHandle = nullptr;
    std::unique_ptr<EntryPoints> m_entry;
    LogWriter m_log;
    ErrorDisplay m_showError;
    const TextCatalogue &m_texts;
};
