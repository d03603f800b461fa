/*
 * Separates the USB library options from the rest of the program's arguments and settles on one
 * library file. Any error, such as a missing path or a second choice, leaves the default file in
 * libraryFile, so the caller has to look at error first.
 */
#include "core/device/UsbLibraryOptions.h"

#include <QDir>
#include <QFileInfo>

UsbLibraryOptions parseUsbLibraryOptions(const QStringList &args, const QString &programFolder)
{
    UsbLibraryOptions options;
    const QString usbLibrary = QStringLiteral("--usb-library");
    const QString virtualMeter = QStringLiteral("--virtual-meter");
    QString chosen;
    int choices = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == usbLibrary || arg.startsWith(usbLibrary + QLatin1Char('='))) {
            ++choices;
            if (arg != usbLibrary) {
                // Skips the name and the equals sign: "--usb-library=/a/b.so" gives "/a/b.so".
                chosen = arg.mid(usbLibrary.size() + 1);
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, and the increment keeps it out
                // of remaining.
                chosen = args[++i];
            } else {
                chosen.clear();
            }
            if (chosen.isEmpty())
                options.error = QStringLiteral("--usb-library needs the path of a library file");
        } else if (arg == virtualMeter) {
            ++choices;
            chosen = virtualMeterLibraryPath(programFolder);
        } else {
            options.remaining << arg;
        }
    }
    // An earlier error about a missing path is kept.
    if (choices > 1 && options.error.isEmpty())
        options.error =
            QStringLiteral("--usb-library and --virtual-meter may be given only once, and not together");
    options.libraryFile =
        options.error.isEmpty() && choices == 1 ? chosen : QString::fromLatin1(DefaultUsbLibraryFile);
    return options;
}

QString virtualMeterLibraryPath(const QString &programFolder)
{
    const QString name = QString::fromLatin1(VirtualMeterLibraryFile);
    const QString beside = QDir(programFolder).filePath(name);
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../lib/hygo/") + name);
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}
