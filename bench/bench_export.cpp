// Export, statistics and chart lines of a big project, from its working files as the commands
// read them. Goal: under 200 ms each for 100,000 records.
#include "support/BigProject.h"

#include "core/analysis/ChartSeries.h"
#include "core/analysis/CsvExport.h"
#include "core/analysis/MoistureStats.h"
#include "core/analysis/TableRecords.h"
#include "core/lang/LangIndex.h"
#include "core/project/ProjectStore.h"
#include "core/tables/HeadlessView.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The whole moisture table with its comments into a CSV file.
void BM_ExportCsv(benchmark::State &state)
{
    BigProject p(state.range(0));
    const QString out = p.tmp.filePath(QStringLiteral("out.csv"));
    for (auto _ : state) {
        const QByteArray text = tableCsv(p.store, ProjectTable::W, p.view.m_moistureTable, 1,
                                         p.view.m_moistureTable.recordRows(), {u';', false, LangEnglish});
        QString error;
        if (!writeWholeFile(out, text, error))
            std::abort();
    }
}

void BM_Statistics(benchmark::State &state)
{
    BigProject p(state.range(0));
    for (auto _ : state) {
        const std::vector<MoistureStats> stats =
            moistureStatistics(readMoistureRecords(p.store.archiveFileW()), LangEnglish);
        benchmark::DoNotOptimize(statisticsTable(stats, LangEnglish, QStringLiteral(".")));
    }
}

void BM_ChartLines(benchmark::State &state)
{
    BigProject p(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            moistureSeries(readMoistureRecords(p.store.archiveFileW()), SeriesBy::Material, {}, LangEnglish));
}

} // namespace

BENCHMARK(BM_ExportCsv)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLines)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);
