#include "CliReport.h"
#include "ReadCommand.h"
#include "ShowCommand.h"

#include "core/device/UsbLibraryOptions.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char *const Usage =
    "Usage: hygo-cli [--help] [--version] [--usb-library PATH | --virtual-meter]\n"
    "       hygo-cli show PROJECT.hygo [--table w|grad] [--lang ru|en]\n"
    "       hygo-cli report PROJECT.hygo --out FILE [--table w|grad] [--rows FIRST-LAST] [--comments]\n"
    "                       [--project-comment] [--lang ru|en]\n"
    "       hygo-cli read PROJECT.hygo [--lang ru|en] [--wait SECONDS] [--usb-library PATH | "
    "--virtual-meter]\n"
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
    "  report     Write a table of a project as a report: PDF, BMP, JPEG, GIF, plain text or a saved\n"
    "             report (.hygorep), by the extension of FILE; pictures are one file per page.\n"
    "  read       Read the meter's archive into the project (created when missing) and save it;\n"
    "             --wait is how long to look for the meter (default 30 s). Exit 0 read, 1 failed.\n";

} // namespace

int main(int argc, char *argv[])
{
    // The report lays out text, which takes the GUI library's fonts; no display is needed for that.
    bool report = false;
    for (int i = 1; i < argc; ++i)
        report = report || std::strcmp(argv[i], "report") == 0;
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = report ? std::make_unique<QGuiApplication>(argc, argv)
                                                         : std::make_unique<QCoreApplication>(argc, argv);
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
        std::printf("hygo-cli %s\n", HYGO_VERSION);
        return 0;
    }
    if (!args.isEmpty() && args.first() == QLatin1String("show"))
        return RunShow(args.mid(1));
    if (!args.isEmpty() && args.first() == QLatin1String("report"))
        return RunReport(args.mid(1));
    if (!args.isEmpty() && args.first() == QLatin1String("read"))
        return RunRead(args.mid(1));
    std::fputs(Usage, stderr);
    return 2;
}
