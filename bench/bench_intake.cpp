// The archive intake: a full meter (2,500 new records) into projects of 0, 10,000 and 100,000
// moisture records, with the index of stored identities against a scan of the working file per
// record. Items are records filed, so the reported time per item is the cost per record; the index
// run includes the table row each new record adds.
#include "support/RecordingProjectView.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/lang/TextCatalogue.h"
#include "core/materials/MaterialTables.h"
#include "core/project/ProjectStore.h"
#include "core/records/MeterRecord.h"
#include "core/tables/ArchiveIntake.h"
#include "core/tables/GridModel.h"
#include "core/tables/IntakeCounts.h"
#include "core/tables/TableRows.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int MeterRecords = 2500;

MeterRecord record(quint32 number)
{
    return TestRecord(number)
        .date(24, quint8(1 + number % 12), quint8(1 + number % 28))
        .group(quint8(number % 4))
        .value(qint16(number % 1000))
        .averageCount(1)
        .record();
}

// The window's side of the intake: each filed record becomes a table row, as in the program.
class TableView : public IntakeView
{
public:
    void addMoistureRow(const MeasurementW &m) override { ::addMoistureRow(w, m, LangEnglish); }
    void addCalibrationRow(const MeasurementGrad &m) override { ::addCalibrationRow(grad, m, LangEnglish); }
    GridModel w{9}, grad{5};
};

// An open project whose moisture file holds `stored` records; the meter's records are all new.
struct Project
{
    explicit Project(qint64 stored)
    {
        store.setTempFolder(tmp.path());
        if (!store.createProject(tmp.filePath(QStringLiteral("bench.hygo"))))
            std::abort();
        for (qint64 i = 0; i < stored; ++i) {
            const MeasurementW m = completeMoistureRecord(record(quint32(i + 1)), names);
            base.append(reinterpret_cast<const char *>(&m), sizeof m);
        }
        for (int i = 0; i < MeterRecords; ++i)
            meter[i] = record(quint32(stored + 1 + i));
    }
    void reset()
    {
        if (!writeFile(store.archiveFileW(), base))
            std::abort();
    }

    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    RecordingProjectView view;
    TextCatalogue texts{LangEnglish};
    ProjectStore store{prompts, view, texts};
    MaterialNamesTableData names; // the meter's user materials: none named
    QByteArray base;
    MeterRecord meter[MeterRecords];
};

// The file scan: every record is compared with every stored record, reading the file from the start.
void scanIntakeW(const QString &file, const MeterRecord &r, IntakeCounts &counts)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    MeasurementW stored;
    while (in.read(reinterpret_cast<char *>(&stored), sizeof stored) == sizeof stored) {
        if (sameRecord(stored.Record, r)) {
            ++counts.MatchW;
            return;
        }
    }
    in.close();
    QFile out(file);
    if (!out.open(QIODevice::Append))
        return;
    const MeasurementW m = completeMoistureRecord(r, MaterialNamesTableData());
    out.write(reinterpret_cast<const char *>(&m), sizeof m);
    ++counts.AddW;
}

void BM_IntakeIndex(benchmark::State &state)
{
    Project p(state.range(0));
    TableView rows;
    ArchiveIntake intake(p.store, &rows);
    for (auto _ : state) {
        state.PauseTiming();
        p.reset();
        clearGrid(rows.w);
        state.ResumeTiming();
        intake.begin();
        intake.open();
        for (const MeterRecord &r : p.meter)
            intake.intakeRecord(r, p.names);
    }
    if (intake.counts().AddW != MeterRecords)
        state.SkipWithError("not every record was added");
    state.SetItemsProcessed(state.iterations() * MeterRecords);
}

void BM_IntakeFileScan(benchmark::State &state)
{
    Project p(state.range(0));
    // A whole meter against 100,000 records would take minutes; the first records show the cost.
    const int records = state.range(0) >= 100000 ? 100 : MeterRecords;
    IntakeCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        p.reset();
        counts = {};
        state.ResumeTiming();
        for (int i = 0; i < records; ++i)
            scanIntakeW(p.store.archiveFileW(), p.meter[i], counts);
    }
    if (counts.AddW != quint32(records))
        state.SkipWithError("not every record was added");
    state.SetItemsProcessed(state.iterations() * records);
}

} // namespace

BENCHMARK(BM_IntakeIndex)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntakeFileScan)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
