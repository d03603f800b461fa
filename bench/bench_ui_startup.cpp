// Start-up of the program to a shown main window: the settings file, the language files and every
// caption, the history window, the style, and the window shown and painted once. Runs offscreen
// unless a display is given.
#include "core/lang/LangFiles.h"
#include "core/settings/Settings.h"
#include "ui/common/SapphireStyle.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

void startAndShow(const QString &folder)
{
    MainWindow::Options options;
    options.programFolder = folder;
    options.hooks.exitProcess = [](int) {};
    MainWindow window(options);
    window.createHistoryWindow();
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.statusText());
    window.setAttribute(Qt::WA_DontShowOnScreen);
}

// The very first start after the language was chosen: the language files do not exist yet.
void startupFirstRun(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Settings(dir.filePath("Hygo.ini")).writeString("Config", "LangId", QStringLiteral("Eng"));
        state.ResumeTiming();
        startAndShow(dir.path());
    }
}
BENCHMARK(startupFirstRun)->Unit(benchmark::kMillisecond);

// Every later start: settings and language files are there.
void startupLaterRun(benchmark::State &state)
{
    QTemporaryDir dir;
    Settings(dir.filePath("Hygo.ini")).writeString("Config", "LangId", QStringLiteral("Rus"));
    startAndShow(dir.path());
    for (auto _ : state)
        startAndShow(dir.path());
}
BENCHMARK(startupLaterRun)->Unit(benchmark::kMillisecond);

// A user's language files grown to about 10 MB: the built-in keys, then keys of their own.
void writeLargeLanguageFiles(const QString &programFolder)
{
    const QString folder = programFolder + QStringLiteral("/Language");
    createLangFiles(folder);
    QByteArray extra;
    const QByteArray text(90, 'x');
    for (int i = 0; extra.size() < 10 * 1024 * 1024; ++i)
        extra += "UserText" + QByteArray::number(i) + '=' + text + "\r\n";
    for (const char *name : {"/Russian.ini", "/English.ini"}) {
        QFile file(folder + QLatin1String(name));
        if (!file.open(QIODevice::Append) || file.write(extra) != extra.size())
            qFatal("cannot write the language file");
    }
}

// Every later start, with language files of about 10 MB.
void startupLargeLanguageFile(benchmark::State &state)
{
    QTemporaryDir dir;
    Settings(dir.filePath("Hygo.ini")).writeString("Config", "LangId", QStringLiteral("Rus"));
    writeLargeLanguageFiles(dir.path());
    startAndShow(dir.path());
    for (auto _ : state)
        startAndShow(dir.path());
}
BENCHMARK(startupLargeLanguageFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applySapphireKamri(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
