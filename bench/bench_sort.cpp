#include "support/RowWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/StoredRecords.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/commands/RowCommands.h"
#include "core/lang/LangIndex.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/tables/CommentEditor.h"
#include "core/tables/HeadlessMemos.h"
#include "core/tables/HeadlessView.h"
#include "core/tables/SortOrder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

constexpr int DateColumn = 0;
constexpr int MoistureColumn = 4;

// Moisture records over a month of days (so thousands share a date) with values 0.0 to 99.9 in a
// random order, or ascending.
QByteArray moistureRecords(int count, bool ascending)
{
    std::mt19937 random(7);
    std::vector<qint16> values(size_t(count), 0);
    for (qint16 &v : values)
        v = qint16(random() % 1000);
    if (ascending)
        std::sort(values.begin(), values.end());
    QList<MeterRecord> records;
    for (int i = 0; i < count; ++i)
        records << TestRecord(quint32(i + 1))
                       .date(20, 8, quint8(1 + random() % 30))
                       .time(quint8(i / 3600 % 24), quint8(i / 60 % 60))
                       .value(values[size_t(i)])
                       .record();
    return storedRecords(records);
}

// An open project whose moisture table shows `count` records, and the row commands on it.
struct SortRig
{
    QTemporaryDir tmp;
    ScriptedPrompts prompts{ScriptedPrompts::Mode::Lenient};
    TextCatalogue texts{LangEnglish};
    HeadlessView view{texts};
    ProjectStore store{prompts, view, texts};
    HeadlessMemos memos;
    CommentEditor comments{store, memos, memos};
    RowWindow window{view};
    RowCommands commands{store, view, window, prompts, comments};
    QByteArray records;

    SortRig(int count, bool ascending)
        : records(moistureRecords(count, ascending))
    {
        store.setTempFolder(tmp.path());
        view.setStore(&store);
        if (!store.createProject(tmp.filePath(QStringLiteral("bench.hygo"))))
            std::abort();
        store.setCountW(quint32(count));
        view.setOpenPage(PageW);
        reset();
    }
    // The unsorted state again, with no undo steps to shift.
    void reset()
    {
        if (!writeFile(store.archiveFileW(), records))
            std::abort();
        view.clearGrid(ProjectTable::W);
        view.fillMoistureTable();
        store.history().clearHistory();
    }
};

// The whole sort command, as the user waits for it: the undo snapshot, the keys, the order, the
// table's rows and the working file rewritten in one step.
void BM_SortCommand(benchmark::State &state, int column, bool ascendingTable, SortAction action)
{
    SortRig rig(int(state.range(0)), ascendingTable);
    rig.window.column = column;
    for (auto _ : state) {
        if (!rig.commands.sortRows(action))
            std::abort();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The keys and the order alone, without the snapshot and the file.
void BM_SortOrderOnly(benchmark::State &state, int column)
{
    SortRig rig(int(state.range(0)), false);
    const GridModel &grid = rig.view.m_moistureTable;
    for (auto _ : state)
        benchmark::DoNotOptimize(sortTableRows(grid, column, 1, grid.recordRows(), true, u"."));
}

// The plain exchange sort comparing cell texts, as the order was once found.
void BM_PlainExchangeSort(benchmark::State &state)
{
    SortRig rig(int(state.range(0)), false);
    const GridModel &grid = rig.view.m_moistureTable;
    for (auto _ : state)
        benchmark::DoNotOptimize(exchangeSortOrder(
            grid.recordRows(),
            [&](int a, int b) { return compareRows(grid, MoistureColumn, a + 1, b + 1, u"."); }, true));
}

} // namespace

BENCHMARK_CAPTURE(BM_SortCommand, by_date, DateColumn, false, SortAction::Up)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortCommand, by_moisture, MoistureColumn, false, SortAction::Up)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortCommand, descending_over_ascending, MoistureColumn, true, SortAction::Dn)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortOrderOnly, by_moisture, MoistureColumn)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortOrderOnly, by_key_of_no_column, -1)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainExchangeSort)->Arg(10'000)->Iterations(1)->Unit(benchmark::kMillisecond);
