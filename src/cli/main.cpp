#include "AnalysisCommands.h"
#include "CliReport.h"
#include "DeviceCommands.h"
#include "MaterialsCommand.h"
#include "ReadCommand.h"
#include "RowsCommand.h"
#include "ShowCommand.h"

#include "core/app/ProgramVersion.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/lang/LangIndex.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char *const Usage =
    "Usage: hygo-cli [--help] [--version]\n"
    "       hygo-cli COMMAND --help\n"
    "       hygo-cli show PROJECT.hygo [--table w|grad] [--lang ru|en]\n"
    "       hygo-cli report PROJECT.hygo --out FILE [--table w|grad] [--rows FIRST-LAST] [--comments]\n"
    "                       [--project-comment] [--lang ru|en]\n"
    "       hygo-cli read PROJECT.hygo [--lang ru|en] [--wait SECONDS] [--usb-library PATH | "
    "--virtual-meter]\n"
    "       hygo-cli sort PROJECT.hygo [--table w|grad] [--column N] [--descending] [--rows FIRST-LAST] "
    "[--lang ru|en]\n"
    "       hygo-cli delete PROJECT.hygo --rows FIRST-LAST [--table w|grad]\n"
    "       hygo-cli copy PROJECT.hygo [--table w|grad] [--rows FIRST-LAST] [--lang ru|en]\n"
    "       hygo-cli export PROJECT.hygo --out FILE.csv [--table w|grad] [--rows FIRST-LAST]\n"
    "                       [--separator ,|;] [--lang ru|en]\n"
    "       hygo-cli stats PROJECT.hygo [--lang ru|en] [--json]\n"
    "       hygo-cli coef read|write|default --sensor built-in|planar|volumetric|sonde FILE.bin [--lang "
    "ru|en]\n"
    "                [--wait SECONDS] [--usb-library PATH | --virtual-meter]\n"
    "       hygo-cli names read|write|default FILE.txt [--lang ru|en] [--wait SECONDS]\n"
    "                [--usb-library PATH | --virtual-meter]\n"
    "       hygo-cli screen OUT.bmp|OUT.png [--double] [--ink RRGGBB] [--background RRGGBB] [--lang ru|en]\n"
    "                [--wait SECONDS] [--usb-library PATH | --virtual-meter]\n"
    "       hygo-cli eeprom OUT.bin [--lang ru|en] [--wait SECONDS] [--usb-library PATH | --virtual-meter]\n"
    "\n"
    "Headless companion of the HYGO-2 moisture meter.\n"
    "\n"
    "Options:\n"
    "  -h, --help           Show this help and exit; COMMAND --help shows a command's options.\n"
    "  --version            Show the version and exit.\n"
    "  --usb-library PATH   Load the libusb 0.1 interface from PATH.\n"
    "  --virtual-meter      Talk to the virtual meter installed with the program.\n"
    "\n"
    "Commands:\n"
    "  show       Print a table of a project, one record per line, cells separated by tabs.\n"
    "  report     Write a table of a project as a report: PDF, BMP, JPEG, GIF, plain text or a saved\n"
    "             report (.hygorep), by the extension of FILE; pictures are one file per page.\n"
    "  read       Read the meter's archive into the project (created when missing) and save it;\n"
    "             --wait is how long to look for the meter (default 30 s). Exit 0 read, 1 failed.\n"
    "  sort       Sort a table, or its rows FIRST-LAST, by column N (0 and on; without it by date,\n"
    "             time and number) and save the project; prints the status line.\n"
    "  delete     Delete the rows FIRST-LAST of a table (1 = the first record) and save the project.\n"
    "  copy       Print a table's rows as the Copy command puts them on the clipboard (tabs, CR LF).\n"
    "  export     Write a table as CSV (UTF-8): the cells as shown and the record comments; the\n"
    "             separator is the locale's (';' where the decimal separator is ',') unless given.\n"
    "  stats      Print count, minimum, maximum, mean, deviation and dates of the moisture per\n"
    "             material and sensor type.\n"
    "  coef       The coefficient table of one sensor type: read copies the meter's table into the file,\n"
    "             write sends the file to the meter, default writes the built-in defaults into the file.\n"
    "  names      The names of the 40 user materials, likewise (default: the numbered default names).\n"
    "  screen     Save the meter's screen image as a bitmap (PNG when OUT ends in .png).\n"
    "  eeprom     Dump the meter's EEPROM into a file.\n"
    "\n"
    "Exit codes: 0 done, 1 failed, 2 usage error.\n";

struct Command
{
    const char *name;
    int (*run)(const QStringList &args);
};

const Command Commands[] = {
    {"show", runShow},     {"report", runReport}, {"read", runRead},     {"sort", runSort},
    {"delete", runDelete}, {"copy", runCopy},     {"export", runExport}, {"stats", runStats},
    {"coef", runCoef},     {"names", runNames},   {"screen", runScreen}, {"eeprom", runEeprom},
};

int usageError(const QString &problem)
{
    std::fprintf(stderr, "hygo-cli: %s\n\n%s", problem.toUtf8().constData(), Usage);
    return 2;
}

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
    // The window's name, so that both find the same settings in the user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("Hygo"));
    const UsbLibraryOptions usb =
        parseUsbLibraryOptions(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath());
    if (!usb.error.isEmpty())
        return usageError(usb.error);
    setUsbLibraryFile(usb.libraryFile);

    // The tool's own options come before the command; everything after it is the command's.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    parser.addOptions({help, version});
    if (!parser.parse(QStringList{QStringLiteral("hygo-cli")} + usb.remaining))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("hygo-cli %s\n", programVersionText(LangEnglish).toUtf8().constData());
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));
    for (const Command &command : Commands) {
        if (args.first() == QLatin1String(command.name))
            return command.run(args.mid(1));
    }
    return usageError(QStringLiteral("unknown command '%1'").arg(args.first()));
}
