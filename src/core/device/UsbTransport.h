#pragma once

#include <QString>

#include <functional>

// The byte transport that the device worker uses; LibUSB is the real one.
class UsbTransport
{
public:
    using ErrorDisplay = std::function<void(const QString &text)>;

    virtual ~UsbTransport() = default;
    // Where findDevice shows its errors (the status line).
    virtual void setErrorDisplay(ErrorDisplay display) = 0;
    // 0 loaded, 1 the library file could not be loaded, 2 a required entry point is missing.
    virtual int initialize() = 0;
    // Why the last initialize failed, naming the library; empty when it did not fail.
    virtual QString loadFailure() const { return {}; }
    // 0 the meter is open, 1 it is not on the bus.
    virtual int findDevice() = 0;
    // Whether the meter is on the bus, from the list of devices alone: it is neither opened nor
    // claimed, so another program's exchange with it is never disturbed. Only while no device is open.
    virtual bool isMeterOnBus() { return false; }
    // Bytes moved, or a negative error code.
    virtual int writeData(const void *bytes, unsigned length) = 0;
    virtual int readData(void *buffer, unsigned length) = 0;
    virtual void closeDevice() = 0;
    virtual void close() = 0;
};
