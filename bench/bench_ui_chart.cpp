// The moisture chart on a big project: opened (records read, lines made, window shown and painted)
// and drawn again (as after a change of the project or the filter). Goal: under 300 ms each for
// 100,000 points. Runs offscreen unless a display is given.
#include "support/BigProject.h"

#include "core/lang/LangIndex.h"
#include "core/project/ProjectStore.h"
#include "core/tables/HeadlessView.h"
#include "ui/analysis/ChartWindow.h"

#include <QApplication>
#include <QChartView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void paint(ChartWindow &window)
{
    window.m_chartView->repaint();
    QCoreApplication::processEvents();
}

void BM_ChartOpen(benchmark::State &state)
{
    BigProject p(state.range(0));
    for (auto _ : state) {
        ChartWindow window(p.store, p.view.m_moistureTable, p.prompts);
        window.show();
        paint(window);
        benchmark::DoNotOptimize(window.lines().size());
    }
}

void BM_ChartRedraw(benchmark::State &state)
{
    BigProject p(state.range(0));
    ChartWindow window(p.store, p.view.m_moistureTable, p.prompts);
    window.show();
    paint(window);
    for (auto _ : state) {
        window.refresh();
        paint(window);
    }
}

} // namespace

BENCHMARK(BM_ChartOpen)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRedraw)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
