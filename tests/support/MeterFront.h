#pragma once

#include <QString>

#include <memory>

// One way of putting the virtual meter behind a libusb 0.1 library; each test program defines
// makeFront for its front, and the wire tests run unchanged over both.
class MeterFront
{
public:
    virtual ~MeterFront() = default;
    // The libusb 0.1 library that reaches the meter.
    virtual QString libraryPath() const = 0;
};

// Puts a meter over the state folder on the bus.
std::unique_ptr<MeterFront> makeFront(const QString &folder);
