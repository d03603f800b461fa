#include "MeterRig.h"
#include "support/RecordingProjectView.h"
#include "support/ScriptedPrompts.h"

#include "core/commands/ArchiveRead.h"
#include "core/lang/LangIndex.h"
#include "core/project/ProjectStore.h"
#include "core/tables/ArchiveIntake.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QtDebug>

// The archive read cancelled while a slow meter sends its records, through the virtual meter library:
// the records filed before the cancel stay as one step and are counted, nothing is filed after it, the
// worker drops the rest of the stream in the background, and the next read is served whole.

namespace {

// The rows the intake adds, counted on the window thread; the cancel is pressed when `pressAt` have
// come, as a click comes: an event for the read's wait.
struct CountingRows : IntakeView
{
    int rows = 0;
    int pressAt = -1;
    std::function<void()> press;

    void addMoistureRow(const MeasurementW &) override { added(); }
    void addCalibrationRow(const MeasurementGrad &) override { added(); }
    void added()
    {
        if (++rows == pressAt)
            QMetaObject::invokeMethod(qApp, press, Qt::QueuedConnection);
    }
};

// One project with its archive read through the rig's worker.
struct ReadingProject
{
    MeterRig &meter;
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    RecordingProjectView view;
    TextCatalogue texts{LangEnglish};
    ProjectStore store{prompts, view, texts};
    CountingRows rows;
    ArchiveIntake intake{store, &rows};
    ArchiveReadView window; // no window: no counts dialog, no Save As
    ArchiveRead read{
        store, view, intake,
        [this](DeviceRequest r, const std::function<bool()> &cancel) { return meter.request(r, cancel); },
        window};

    explicit ReadingProject(MeterRig &rig)
        : meter(rig)
    {
        store.setTempFolder(folder.path());
        EXPECT_TRUE(store.createProject(folder.filePath(QStringLiteral("site.hygo"))));
        meter.worker->setIntake(
            [this](const MeterRecord &r, const MaterialNamesTableData &names) {
                intake.intakeRecord(r, names);
            },
            [this] { intake.open(); });
    }

    // The worker goes before the intake it files into, also when a check failed half-way.
    ~ReadingProject() { meter.worker->stop(ConditionWaitMs); }

    quint32 records() const { return store.header().CountW + store.header().CountGrad; }
    qint64 storedBytes() const
    {
        return QFileInfo(store.archiveFileW()).size() + QFileInfo(store.archiveFileGrad()).size();
    }
};

int recordReads(const MeterRig &rig)
{
    return int(rig.log().filter(QStringLiteral("LibUsb ReadData(), 22 byte(s)")).size());
}

// Runs the window thread's events until the worker has ended the request `ticket` of the archive read.
bool waitForReadEnd(MeterRig &rig, RequestLedger::Ticket ticket)
{
    QElapsedTimer waited;
    waited.start();
    while (rig.events.ledger().end(DeviceRequest::DataRd, ticket) == RequestLedger::End::Running) {
        if (waited.hasExpired(ConditionWaitMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

TEST(VirtualMeterCancel, WhatCameBeforeTheCancelStaysAndTheNextReadIsServedWhole)
{
    struct Case
    {
        int latencyMs;
        int records;
        int pressAt; // rows filed when Cancel is pressed
    };
    const Case cases[] = {{0, 2500, 100}, {40, 60, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.latencyMs);
        MeterRig rig("LatencyMs=" + QByteArray::number(c.latencyMs) + "\r\n");
        rig.put(QStringLiteral("archive.bin"), archive(c.records));
        ReadingProject project(rig);
        QElapsedTimer sinceCancel;
        bool pressed = false;
        project.rows.pressAt = c.pressAt;
        project.rows.press = [&] {
            pressed = true;
            sinceCancel.start();
        };
        qsizetype progressAtCancel = -1; // the steps the window ran before the read took the cancel
        const auto cancelRequested = [&] {
            if (pressed && progressAtCancel < 0)
                progressAtCancel = rig.view.progress.size();
            return pressed;
        };

        const ArchiveReadResult first = project.read.run(QString(), cancelRequested);
        const qint64 returnedAfterMs = sinceCancel.elapsed();
        qInfo("meter latency %d ms: the cancelled read returned %lld ms after the cancel", c.latencyMs,
              returnedAfterMs);

        EXPECT_EQ(first.result, RequestResult::Cancelled);
        EXPECT_TRUE(first.cancelled);
        const quint32 filed = project.records();
        const IntakeCounts &counted = first.counts;
        EXPECT_GE(filed, quint32(c.pressAt));
        EXPECT_LT(filed, quint32(c.records));
        EXPECT_EQ(counted.AddW + counted.AddGrad, filed);
        EXPECT_EQ(counted.RdW + counted.RdGrad, filed) << "a fresh project matches nothing";
        EXPECT_EQ(project.rows.rows, int(filed));
        EXPECT_EQ(project.storedBytes(), qint64(counted.AddW) * 62 + qint64(counted.AddGrad) * 22);

        // The worker lets go of the read in the background; nothing of it is filed, counted or shown.
        ASSERT_TRUE(waitForReadEnd(rig, 1));
        EXPECT_EQ(project.records(), filed);
        EXPECT_EQ(project.intake.counts(), counted);
        EXPECT_EQ(project.rows.rows, int(filed));
        EXPECT_EQ(project.storedBytes(), qint64(counted.AddW) * 62 + qint64(counted.AddGrad) * 22);
        EXPECT_EQ(rig.view.progress.size(), progressAtCancel) << "no progress after the cancel";
        EXPECT_FALSE(rig.view.steps.contains(QStringLiteral("summary")));
        // It stopped taking the records one by one and dropped the rest of the stream in one transfer.
        const int oneByOne = recordReads(rig);
        EXPECT_LT(oneByOne, c.records);
        const QString dropped =
            QStringLiteral("LibUsb ReadData(), %1 byte(s), OK").arg((c.records - oneByOne) * 22);
        EXPECT_EQ(rig.log().filter(dropped).size(), 1) << dropped.toStdString();

        // The next read takes the rest, as a read of its own: one more undo step.
        const ArchiveReadResult second = project.read.run(QString());
        EXPECT_EQ(second.result, RequestResult::Completed);
        EXPECT_EQ(second.counts.RdW + second.counts.RdGrad, quint32(c.records));
        EXPECT_EQ(second.counts.AddW + second.counts.AddGrad, quint32(c.records) - filed);
        EXPECT_EQ(second.counts.MatchW + second.counts.MatchGrad, filed);
        EXPECT_EQ(project.records(), quint32(c.records));
        project.store.history().undoStep();
        EXPECT_EQ(project.records(), filed);
        project.store.history().undoStep();
        EXPECT_EQ(project.records(), 0u);
    }
}
