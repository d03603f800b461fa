/*
 * Command-line tool that prepares a virtual meter's folder, switches its connection on or off, or
 * prints the default location. It never talks to a running meter: it changes files, and the
 * simulator picks up the new settings when it next reads them. The exit status is 0 on success, 1
 * when the work fails and 2 for wrong arguments.
 */
#include "meter/DemoContent.h"
#include "meter/MeterFolder.h"

#include "core/text/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {

// The stream is a parameter because requested help belongs on standard output, and a usage error
// on standard error.
void usage(FILE *to)
{
    std::fprintf(
        to, "Usage: hygo-virtual-meter --seed DIR [--colour-screen]\n"
            "       hygo-virtual-meter --plug DIR | --unplug DIR\n"
            "       hygo-virtual-meter --default-folder\n"
            "Writes the demo content of a virtual HYGO-2 meter into DIR (existing files are replaced),\n"
            "plugs the meter of DIR in or pulls it out (Connected in its meter.ini, the rest kept),\n"
            "or prints the folder used when HYGO_VIRTUAL_METER is not set. --colour-screen gives the meter\n"
            "the colour display (240 x 320) instead of the monochrome one.\n");
}

// What a hand does: the meter's programs notice it at their next look at the bus.
int plug(const QString &folder, bool connected)
{
    // Plugging works only on an existing folder; a mistyped name is reported here before any write
    // is tried.
    if (!QDir(folder).exists()) {
        std::fprintf(stderr, "hygo-virtual-meter: no such folder: %s\n", qPrintable(folder));
        return 1;
    }
    IniFile ini(QDir(folder).filePath(QStringLiteral("meter.ini")));
    if (!ini.writeString("Meter", "Connected", connected ? "Y" : "N")) {
        std::fprintf(stderr, "hygo-virtual-meter: cannot write %s\n", qPrintable(ini.path()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        usage(stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--default-folder") {
        std::printf("%s\n", qPrintable(MeterFolder::defaultPath()));
        return 0;
    }
    if (args.size() == 2 && (args[0] == "--plug" || args[0] == "--unplug"))
        return plug(args[1], args[0] == "--plug");
    // The colour option is recognised only in third place, after the directory.
    const bool colour = args.size() == 3 && args[2] == "--colour-screen";
    // The count is tested first, so an empty argument list ends here before args[0] is touched.
    if ((args.size() != 2 && !colour) || args[0] != "--seed") {
        usage(stderr);
        return 2;
    }
    QString error;
    if (!seedDemoFolder(args[1], &error, colour)) {
        std::fprintf(stderr, "hygo-virtual-meter: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("Virtual meter seeded in %s\n", qPrintable(args[1]));
    return 0;
}
