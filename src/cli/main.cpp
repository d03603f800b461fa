#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

const char *const Usage = "Usage: hygo-cli [--help] [--version]\n"
                          "\n"
                          "Headless companion of the HYGO-2 moisture meter.\n"
                          "\n"
                          "Options:\n"
                          "  --help     Show this help and exit.\n"
                          "  --version  Show the version and exit.\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")}) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (args == QStringList{QStringLiteral("--version")}) {
        std::printf("hygo-cli %s\n", HYGO_VERSION);
        return 0;
    }
    std::fputs(Usage, stderr);
    return 2;
}
