#pragma once

#include <QString>
#include <QStringList>

// The library file that LibUSB loads: the system's libusb 0.1 by default, another file named with
// --usb-library PATH, or with --virtual-meter the virtual meter installed beside the program.
struct UsbLibraryOptions
{
    QString libraryFile;
    QStringList remaining; // the arguments that are not USB options, in their order
    QString error;         // not empty when the options are wrong
};

inline constexpr char DefaultUsbLibraryFile[] = "libusb-0.1.so.4";
inline constexpr char VirtualMeterLibraryFile[] = "libhygo-virtual-meter.so";

// args without the program name; programFolder is the executable's folder, where --virtual-meter
// looks first (a build tree), then in ../lib/hygo (an installation).
UsbLibraryOptions parseUsbLibraryOptions(const QStringList &args, const QString &programFolder);

// The virtual meter library for an executable in `programFolder`; the file beside it when it is
// found nowhere, so that the message about it names the build tree's place.
QString virtualMeterLibraryPath(const QString &programFolder);
