#include "support/ScriptedPrompts.h"
#include "support/StoredRecords.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/lang/LangIndex.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/records/MeterRecord.h"
#include "core/tables/HeadlessView.h"
#include "core/tables/TableRows.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The resident set of this process in kilobytes.
double residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// A project file of `count` valid moisture records, written directly: header, empty comment block,
// records.
QString writeProject(const QTemporaryDir &tmp, qint64 count)
{
    QList<MeterRecord> records;
    for (qint64 i = 0; i < count; ++i)
        records << TestRecord(quint32(i + 1))
                       .date(20, quint8(1 + i % 12), quint8(1 + i % 28))
                       .time(quint8(i % 24), 0)
                       .group(quint8(i % 4))
                       .value(qint16(i % 1000))
                       .averageCount(quint8(i % 5))
                       .aux(0xFFFF, quint16(i % 3 ? 0xFFFF : 40))
                       .record();
    const QString path = tmp.filePath(QStringLiteral("bench.hygo"));
    if (!writeFile(path, projectFile(records)))
        std::abort();
    return path;
}

// Opening a project and showing it: the store unpacks the file and the moisture table's model is
// filled with the cell texts of every record. The counter "model_MB" is the growth of the resident
// set that the filled table leaves behind.
void BM_OpenAndShowMoisture(benchmark::State &state)
{
    const TextCatalogue texts(LangEnglish);
    QTemporaryDir tmp;
    const QString path = writeProject(tmp, state.range(0));
    ScriptedPrompts prompts;
    double grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessView view(texts);
        ProjectStore store(prompts, view, texts);
        view.setStore(&store);
        store.setTempFolder(tmp.path());
        const double before = residentKb();
        state.ResumeTiming();
        if (!store.openProject(path))
            std::abort();
        benchmark::DoNotOptimize(view.m_moistureTable.gridRowCount());
        state.PauseTiming();
        grown = (residentKb() - before) / 1024.0;
        store.removeWorkFolder();
        state.ResumeTiming();
    }
    state.counters["model_MB"] = grown;
    state.counters["rows"] = double(state.range(0));
}

// The table's part alone: the model filled from a working file of state.range(0) records.
void BM_FillStringGridW(benchmark::State &state)
{
    QTemporaryDir tmp;
    const QString path = writeProject(tmp, state.range(0));
    QFile project(path);
    if (!project.open(QIODevice::ReadOnly) || !project.seek(ProjectHeaderSize))
        std::abort();
    const QString archive = tmp.filePath(QStringLiteral("TmpArchW.arch"));
    QFile out(archive);
    if (!out.open(QIODevice::WriteOnly) || out.write(project.readAll()) <= 0)
        std::abort();
    out.close();
    GridModel grid(ColumnsW);
    for (auto _ : state) {
        clearGrid(grid);
        fillMoistureTable(grid, archive, LangEnglish);
        benchmark::DoNotOptimize(grid.gridRowCount());
    }
}

} // namespace

BENCHMARK(BM_FillStringGridW)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndShowMoisture)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);
