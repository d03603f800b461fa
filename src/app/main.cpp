/*
 * Starts the window program in two stages. The command line is first parsed into a StartRequest,
 * which carries either an exit status, so that main returns before any application object exists,
 * or the project's name as bytes. Then main builds the application, the environment and the main
 * window, and hands the project over once the event loop runs. The environment must outlive the
 * window, which is given a pointer to it.
 */
#include "core/app/ProgramEnvironment.h"
#include "core/app/ProgramVersion.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/lang/LangIndex.h"
#include "core/text/CommandLineNames.h"
#include "ui/common/SapphireStyle.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

const char *const Usage = "Usage: hygo [--usb-library PATH | --virtual-meter] [PROJECT.hygo]\n";

// What the command line asks of the window: the project to open (its name's bytes), or an exit status when
// the program ends before any window (--help, --version, a usage error).
struct StartRequest
{
    QByteArray project;
    // Tested for presence, not for its value: --help stores 0 here and must still end the program.
    std::optional<int> exitStatus;
};

// Read before QApplication exists, so that --help and --version need no display.
StartRequest parseArguments(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    StartRequest start;
    // An empty folder is enough here, since only the error and the remaining arguments are used.
    // main parses the options again for the library file, once the application's folder can be
    // asked for.
    const UsbLibraryOptions usb = parseUsbLibraryOptions(args, QString());
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    parser.addOptions({help, version});
    QString problem = usb.error;
    // parse() takes the first element as the program name and skips it, hence the added hygo.
    // Unlike process(), it does not end the program on an error.
    if (problem.isEmpty() && !parser.parse(QStringList{QStringLiteral("hygo")} + usb.remaining))
        problem = parser.errorText();
    if (problem.isEmpty() && parser.positionalArguments().size() > 1)
        problem = QStringLiteral("one project file at most");
    // The first problem found is the one reported, and it comes before --help: "hygo --help a b"
    // names two projects, so it prints the error and ends with 2.
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "hygo: %s\n%sTry 'hygo --help'.\n", problem.toUtf8().constData(), Usage);
        start.exitStatus = 2;
    } else if (parser.isSet(help)) {
        std::printf(
            "%s\nThe companion program of the HYGO-2 moisture meter; PROJECT.hygo is opened at start.\n\n"
            "Options:\n"
            "  -h, --help           Show this help and exit.\n"
            "  --version            Show the version and exit.\n"
            "  --usb-library PATH   Load the libusb 0.1 interface from PATH.\n"
            "  --virtual-meter      Talk to the virtual meter installed with the program.\n",
            Usage);
        start.exitStatus = 0;
    } else if (parser.isSet(version)) {
        std::printf("hygo %s\n", programVersionText(LangEnglish).toUtf8().constData());
        start.exitStatus = 0;
    } else if (!parser.positionalArguments().isEmpty()) {
        // The name's own bytes: decoded, one that is not UTF-8 would name another file.
        const QString decoded = parser.positionalArguments().constFirst();
        start.project = undecodableArguments(argc, argv).value(decoded, QFile::encodeName(decoded));
    }
    return start;
}

} // namespace

int main(int argc, char *argv[])
{
    const StartRequest start = parseArguments(argc, argv);
    if (start.exitStatus)
        return *start.exitStatus;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hygo"));
    QApplication::setApplicationVersion(QStringLiteral(HYGO_VERSION));
    // The desktop entry's name, so that the desktop shows the window under the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hygo.Hygo"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.hygo.Hygo")));
    ProgramEnvironment environment;
    environment.setUsbLibraryFile(
        parseUsbLibraryOptions(QApplication::arguments().mid(1), QApplication::applicationDirPath())
            .libraryFile);

    const QString styleError = applySapphireKamri(app);
    // A style error is shown, but the start goes on after the message is closed.
    if (!styleError.isEmpty())
        QMessageBox::critical(nullptr, QStringLiteral("HYGO"), styleError);
    try {
        MainWindow::Options options;
        options.environment = &environment;
        options.connectDevice = true;
        options.presenceWatch = PresenceWatch::Auto;
        MainWindow window(std::move(options));
        window.createHistoryWindow();
        window.show();
        // The zero delay holds the call back until exec() runs, when the window has been shown.
        // The lambda keeps start by reference, which works because start lives in main until after
        // exec() returns.
        if (!start.project.isEmpty())
            QTimer::singleShot(0, &window,
                               [&window, &start] { window.openCommandLineProject(start.project); });
        return QApplication::exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("HYGO"), QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
