// Start-up of the program to a shown main window: the settings file, the language files and every
// caption, the history window, the style, and the window shown and painted once. Runs offscreen
// unless a display is given.
#include "core/settings/Settings.h"
#include "ui/common/SapphireStyle.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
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
