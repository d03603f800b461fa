#include "support/StoreFixture.h"
#include "support/TestApplication.h"

#include "core/materials/MaterialTables.h"
#include "core/tables/ArchiveIntake.h"
#include "core/tables/IntakeCounts.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <atomic>
#include <functional>
#include <thread>

namespace {

struct RowsView : IntakeView
{
    QList<quint32> rowsW, rowsGrad;
    std::function<void()> onRow;
    void addMoistureRow(const MeasurementW &m) override
    {
        rowsW << m.Record.Number;
        if (onRow)
            onRow();
    }
    void addCalibrationRow(const MeasurementGrad &m) override { rowsGrad << m.Number; }
};

MeterRecord recordOf(const QByteArray &records, int index, qsizetype size)
{
    return meterRecordFromBytes(records.constData() + index * size);
}

struct IntakeFixture : StoreFixture
{
    RowsView rows;
    MaterialNamesTableData names;
    ArchiveIntake intake{store, &rows};

    void SetUp() override
    {
        StoreFixture::SetUp();
        openNew();
    }
    // One download: begin() starts the counts from zero.
    void read(const QList<MeterRecord> &archive)
    {
        intake.begin();
        intake.open();
        for (const MeterRecord &r : archive)
            intake.intakeRecord(r, names);
    }
    std::array<quint32, 6> counts() const
    {
        const IntakeCounts &c = intake.counts();
        return {c.RdW, c.AddW, c.MatchW, c.RdGrad, c.AddGrad, c.MatchGrad};
    }
};

} // namespace

TEST_F(IntakeFixture, StoredRecordsMatchByTheirFirst22BytesWhateverTheirNames)
{
    // The project's records carry names that differ from the ones the intake would look up now.
    setState({}, 3, 1);
    const QByteArray w = makeRecords(5, true);
    const QByteArray grad = makeRecords(2, false);
    read({recordOf(w, 1, 62), recordOf(w, 4, 62), recordOf(grad, 0, 22), recordOf(grad, 1, 22),
          recordOf(w, 0, 62)});

    EXPECT_EQ(counts(), (std::array<quint32, 6>{3, 1, 2, 2, 1, 1}));
    EXPECT_EQ(rows.rowsW, QList<quint32>{5});
    EXPECT_EQ(rows.rowsGrad, QList<quint32>{2});
    EXPECT_EQ(store.header().CountW, 4u);
    EXPECT_EQ(store.header().CountGrad, 2u);
    EXPECT_TRUE(store.isModified());
    const QByteArray file = readBytes(store.archiveFileW());
    ASSERT_EQ(file.size(), 4 * 62);
    EXPECT_EQ(file.left(3 * 62), makeRecords(3, true));
    EXPECT_EQ(file.mid(3 * 62, 22), w.mid(4 * 62, 22));
    EXPECT_EQ(readBytes(store.archiveFileGrad()), grad);
}

TEST_F(IntakeFixture, EachReadSeesTheProjectAsItIsNow)
{
    const QByteArray w = makeRecords(2, true);
    const QList<MeterRecord> archive{recordOf(w, 0, 62), recordOf(w, 1, 62), recordOf(w, 0, 62)};
    read(archive);
    EXPECT_EQ(counts(), (std::array<quint32, 6>{3, 2, 1, 0, 0, 0}));

    // An undo between two reads takes the records out of the working file again.
    setState({}, 0, 0);
    rows.rowsW.clear();
    read(archive);
    EXPECT_EQ(counts(), (std::array<quint32, 6>{3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(rows.rowsW, (QList<quint32>{1, 2}));

    read(archive);
    EXPECT_EQ(counts(), (std::array<quint32, 6>{3, 0, 3, 0, 0, 0}));
    EXPECT_EQ(readBytes(store.archiveFileW()).size(), 2 * 62);
}

TEST_F(IntakeFixture, DroppedAndUnfiledRecordsAreNotCounted)
{
    const QByteArray w = makeRecords(3, true);
    MeterRecord empty = recordOf(w, 0, 62), full = empty, damaged = recordOf(w, 1, 62);
    empty.Number = 0;
    empty.Check = recordCheck(&empty);
    full.Number = 0xFFFFFFFF;
    full.Check = recordCheck(&full);
    damaged.Check ^= 1;
    read({empty, full, damaged});
    EXPECT_EQ(counts(), (std::array<quint32, 6>{}));

    // A working file that cannot be read: its records are not counted at all.
    QFile::remove(store.archiveFileW());
    read({recordOf(w, 2, 62), recordOf(makeRecords(1, false), 0, 22)});
    EXPECT_EQ(counts(), (std::array<quint32, 6>{0, 0, 0, 1, 1, 0}));
    EXPECT_TRUE(rows.rowsW.isEmpty());
}

// The worker files a record, its window step included, while the window thread may stop the read:
// stop() returns only once that record is filed whole, row and count with it, and nothing follows,
// also when it is called from inside that very step.
TEST_F(IntakeFixture, StopWaitsForTheRecordBeingFiledAndNothingFollows)
{
    struct Case
    {
        const char *name;
        bool fromItsOwnStep;
    };
    const Case cases[] = {{"while the worker waits for the record's step", false},
                          {"from inside the record's step", true}};
    ensureApplication();
    const QByteArray w = makeRecords(3, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setState({}, 0, 0);
        rows.rowsW.clear();
        rows.onRow = c.fromItsOwnStep ? std::function<void()>([this] { intake.stop(); }) : nullptr;
        intake.begin();
        intake.open();
        std::atomic<bool> done = false;
        std::thread worker([&] {
            for (int i = 0; i < 3; ++i)
                intake.intakeRecord(recordOf(w, i, 62), names);
            done = true;
        });
        QElapsedTimer waited;
        waited.start();
        if (!c.fromItsOwnStep) {
            // The window thread runs no step meanwhile, so the worker holds the first record, already
            // in its file, until stop() runs its step.
            while (QFileInfo(store.archiveFileW()).size() == 0 && !waited.hasExpired(ConditionWaitMs))
                std::this_thread::yield();
            intake.stop();
            EXPECT_EQ(rows.rowsW, QList<quint32>{1});
            EXPECT_EQ(store.header().CountW, 1u);
        }
        while (!done && !waited.hasExpired(ConditionWaitMs))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker.join();
        EXPECT_EQ(rows.rowsW, QList<quint32>{1});
        EXPECT_EQ(counts(), (std::array<quint32, 6>{1, 1, 0, 0, 0, 0}));
        EXPECT_EQ(store.header().CountW, 1u);
        EXPECT_EQ(readBytes(store.archiveFileW()).size(), 62);
    }
}
