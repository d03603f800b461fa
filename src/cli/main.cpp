#include "DeviceCommands.h"
#include "ReadCommand.h"
#include "ShowCommand.h"

#include "core/app/ProgramVersion.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/lang/LangIndex.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

const char *const Usage =
    "Usage: hygo-cli [--help] [--version] [--usb-library PATH | --virtual-meter]\n"
    "       hygo-cli show PROJECT.hygo [--table w|grad] [--lang ru|en]\n"
    "       hygo-cli read PROJECT.hygo [--lang ru|en] [--wait SECONDS] [--usb-library PATH | "
    "--virtual-meter]\n"
    "       hygo-cli screen OUT.bmp|OUT.png [--double] [--ink RRGGBB] [--background RRGGBB] [--lang ru|en]\n"
    "                [--wait SECONDS] [--usb-library PATH | --virtual-meter]\n"
    "       hygo-cli eeprom OUT.bin [--lang ru|en] [--wait SECONDS] [--usb-library PATH | --virtual-meter]\n"
    "\n"
    "Headless companion of the HYGO-2 moisture meter.\n"
    "\n"
    "Options:\n"
    "  --help               Show this help and exit.\n"
    "  --version            Show the version and exit.\n"
    "  --usb-library PATH   Load the libusb 0.1 interface from PATH.\n"
    "  --virtual-meter      Talk to the virtual meter installed beside the program.\n"
    "\n"
    "Commands:\n"
    "  show       Print a table of a project, one record per line, cells separated by tabs.\n"
    "  read       Read the meter's archive into the project (created when missing) and save it;\n"
    "             --wait is how long to look for the meter (default 30 s). Exit 0 read, 1 failed.\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const UsbLibraryOptions usb =
        ParseUsbLibraryOptions(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath());
    if (!usb.error.isEmpty()) {
        std::fprintf(stderr, "hygo-cli: %s\n\n%s", qPrintable(usb.error), Usage);
        return 2;
    }
    SetUsbLibraryFile(usb.libraryFile);
    const QStringList &args = usb.remaining;
    if (args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")}) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (args == QStringList{QStringLiteral("--version")}) {
        std::printf("hygo-cli %s\n", ProgramVersionText(LangEnglish).toUtf8().constData());
        return 0;
    }
    if (!args.isEmpty() && args.first() == QLatin1String("show"))
        return RunShow(args.mid(1));
    if (!args.isEmpty() && args.first() == QLatin1String("read"))
        return RunRead(args.mid(1));
    if (!args.isEmpty() && args.first() == QLatin1String("screen"))
        return RunScreen(args.mid(1));
    if (!args.isEmpty() && args.first() == QLatin1String("eeprom"))
        return RunEeprom(args.mid(1));
    std::fputs(Usage, stderr);
    return 2;
}
