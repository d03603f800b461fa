/*
 * Starts the tool: it creates the application object, takes the USB library options out of the
 * arguments, reads the options before the command and runs the entry of cliCommands() with the
 * command's name. The order matters, since the application must exist before its arguments and
 * folder can be asked for. Errors found here go through usageError and return 2, while a command's
 * own status passes through Interruption::exitStatus.
 */
#include "CommandLine.h"
#include "CommandTable.h"
#include "Interruption.h"
#include "ToolUsage.h"

#include "core/app/ProgramEnvironment.h"
#include "core/app/ProgramVersion.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/lang/LangIndex.h"
#include "core/text/CommandLineNames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

int usageError(const QString &problem)
{
    std::fprintf(stderr, "hygo-cli: %s\n\n%s", problem.toUtf8().constData(), toolUsageText().constData());
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Before any thread is made, so that every thread leaves the signals to its watcher.
    const Interruption interruption;
    // The report lays out text, which takes the GUI library's fonts; no display is needed for that.
    bool report = false;
    // The raw arguments are searched because the class of the application must be chosen before
    // any parsing. The word counts at any position, so a file called "report" also brings in the
    // GUI application.
    for (int i = 1; i < argc; ++i)
        report = report || std::strcmp(argv[i], "report") == 0;
    // This must come before QGuiApplication is constructed, which picks its platform then. A
    // platform the user has already set is kept.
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
    const QHash<QString, QByteArray> undecodable = undecodableArguments(argc, argv);
    if (undecodable.contains(usb.libraryFile))
        return usageError(QStringLiteral("--usb-library: the file name '%1' is not UTF-8")
                              .arg(escapedName(undecodable.value(usb.libraryFile))));
    ProgramEnvironment environment;
    environment.setUsbLibraryFile(usb.libraryFile);

    // The tool's own options come before the command; everything after it is the command's.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    parser.addOptions({help, version});
    // QCommandLineParser takes the first entry for the program's name and skips it; without the
    // name in front, the first real argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("hygo-cli")} + usb.remaining))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(toolUsageText().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("hygo-cli %s\n", programVersionText(LangEnglish).toUtf8().constData());
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));
    for (const CommandDescription &command : cliCommands()) {
        if (args.first() != QLatin1String(command.name))
            continue;
        CommandLine line(command, environment, undecodable);
        // A value from parse ends the program with that status before the command runs; an empty
        // optional means go on.
        if (const std::optional<int> done = line.parse(args.mid(1)))
            return *done;
        return Interruption::exitStatus(command.run(line));
    }
    return usageError(QStringLiteral("unknown command '%1'").arg(args.first()));
}
