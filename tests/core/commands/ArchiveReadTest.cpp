// The archive read as both front ends run it, against a scripted meter on a real worker thread.
#include "support/DeviceRig.h"
#include "support/LittleEndian.h"
#include "support/StoreFixture.h"
#include "support/TestArchive.h"

#include "core/commands/ArchiveRead.h"
#include "core/lang/LangIndex.h"
#include "core/tables/ArchiveIntake.h"

#include <QFileInfo>

namespace {

// What the meter answers to a whole archive read: identify, header, names, record stream.
QByteArray archiveReply(const QByteArray &records, quint16 headerCount)
{
    // A record takes 22 bytes in the stream, so the count is derived from the data. The count in
    // the header is passed in separately, which lets a test announce a number that differs from
    // what is sent.
    const quint16 count = quint16(records.size() / 22);
    // The first three parts carry their length in front: 9 bytes of identification, 4 of header
    // (two fixed bytes and the 2-byte count) and 1600 of names. The stream then gives its own
    // count and the record size before the records.
    return le32(9) + "HYGO-2 v1" + le32(4) + QByteArray("\x01\x16", 2) + le16(headerCount) + le32(1600) +
           QByteArray(1600, 0) + le16(count) + QByteArray(2, 0) + le32(22) + records;
}

// Writes down the calls of the command in one list, so a test can check their order as well as
// their presence. Counts go into a list of their own.
struct Window : ArchiveReadView
{
    QStringList steps;
    QList<IntakeCounts> shown;

    void clearProject() override { steps << QStringLiteral("clear"); }
    void setReading(bool reading) override
    {
        steps << (reading ? QStringLiteral("reading") : QStringLiteral("idle"));
    }
    // The window never reports that it is closing, so in these tests a read is stopped through the
    // cancel function.
    bool closing() override { return false; }
    void showIntakeCounts(const IntakeCounts &counts) override { shown << counts; }
    void saveNewProject() override { steps << QStringLiteral("save as"); }
};

struct ArchiveReadFixture : StoreFixture
{
    DeviceRig rig;
    ArchiveIntake intake{store, nullptr};
    Window window;
    // Declared last because it is built from the store, intake and window above; the request
    // function passes each device request on to the rig.
    ArchiveRead read{
        store, view, intake,
        [this](DeviceRequest r, const std::function<bool()> &cancel) { return rig.request(r, cancel); },
        window};

    void SetUp() override
    {
        StoreFixture::SetUp();
        texts.setLanguage(LangEnglish);
        // The rig has its own texts, used for the worker's messages, so both sets need English for
        // the status comparisons.
        rig.texts.setLanguage(LangEnglish);
        // The worker's callbacks lead into the same intake object that the command holds, which is
        // how records from the device reach the counts and the store. They are set before the rig
        // starts.
        rig.worker->setIntake([this](const MeterRecord &r,
                                     const MaterialNamesTableData &names) { intake.intakeRecord(r, names); },
                              [this] { intake.open(); });
        rig.start();
    }
    ArchiveReadResult run(const std::function<bool()> &cancel = {})
    {
        return read.run(tmp.filePath(QStringLiteral("projects")), cancel);
    }
};

const QByteArray Archive = TestArchive{.moisture = 4, .calibration = 2}.bytes();

} // namespace

TEST_F(ArchiveReadFixture, ANewProjectGetsTheRecordsAsOneStepAndIsOfferedForSaving)
{
    rig.usb.replies = archiveReply(Archive, 6);
    const ArchiveReadResult outcome = run();

    EXPECT_EQ(outcome.result, RequestResult::Completed);
    EXPECT_FALSE(outcome.cancelled);
    // Three numbers for moisture, then three for calibration: received, added, already present.
    // Here 4 = 4 + 0 and 2 = 2 + 0; repeating the read below gives 4 = 0 + 4 and 2 = 0 + 2.
    const IntakeCounts filed{4, 4, 0, 2, 2, 0};
    EXPECT_EQ(outcome.counts, filed);
    EXPECT_EQ(window.shown, QList<IntakeCounts>{filed});
    // With no project open, the view is cleared before reading begins, and saving is offered once
    // the window is idle again.
    EXPECT_EQ(window.steps, (QStringList{"clear", "reading", "idle", "save as"}));
    EXPECT_EQ(view.statuses.mid(0, 2),
              (QStringList{"New project created \"NewProject0\"", "Read from device"}));
    // The new project lives in the working folder until it is saved.
    EXPECT_EQ(store.projectFile(), project(QStringLiteral("NewProject0.hygo")));
    EXPECT_FALSE(QFileInfo::exists(store.projectFile()));
    EXPECT_EQ(store.header().CountW, 4u);
    EXPECT_EQ(store.header().CountGrad, 2u);
    EXPECT_EQ(store.history().undoHint(), QStringLiteral("Undo reading from the device"));
    EXPECT_TRUE(view.calls.contains(QStringLiteral("storeComments")))
        << "comments stored before the snapshot";

    // The same archive again: everything matched, nothing added, no second offer to save.
    window.steps.clear();
    rig.usb.replies = archiveReply(Archive, 6);
    const ArchiveReadResult again = run();
    EXPECT_EQ(again.counts, (IntakeCounts{4, 0, 4, 2, 0, 2}));
    EXPECT_EQ(window.steps, (QStringList{"reading", "idle"}));

    // The second read added nothing but still made its own undo step. Had it not, this undo would
    // have taken back the first read and left no moisture records.
    store.history().undoStep();
    EXPECT_EQ(store.header().CountW, 4u) << "one undo takes back one read";
}

TEST_F(ArchiveReadFixture, AReadThatEndsWithoutRecordsShowsNoCountsAndOffersNothing)
{
    struct Case
    {
        const char *name;
        QByteArray replies;
        // A number this large keeps the meter missing for the whole case, so cancelling is what
        // ends the wait.
        int absentSearches;
        bool cancelAtOnce;
        RequestResult result;
        QString lastStatus; // of the worker when the read failed, of the command when it was cancelled
    };
    const Case cases[] = {
        {"too many records", archiveReply(Archive, 2501), 0, false, RequestResult::Failed,
         "Wrong version of the protocol, possibly an older version of programm"},
        {"no meter, cancelled",
         {},
         1000000,
         true,
         RequestResult::Cancelled,
         "Reading from the device cancelled"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the project makes each case start a new one, which is why both expect the clear
        // step.
        store.closeProject();
        window = {};
        view.statuses.clear();
        rig.view.statuses.clear();
        rig.usb.replies = c.replies;
        rig.usb.setAbsentSearches(c.absentSearches);
        const ArchiveReadResult outcome = run([&] { return c.cancelAtOnce; });
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.cancelled, c.cancelAtOnce);
        EXPECT_EQ(outcome.counts, IntakeCounts{});
        EXPECT_TRUE(window.shown.isEmpty());
        EXPECT_EQ(window.steps, (QStringList{"clear", "reading", "idle"}));
        // A failure is reported by the worker through the rig's view, a cancellation by the
        // command through the fixture's view.
        EXPECT_EQ((c.cancelAtOnce ? view.statuses : rig.view.statuses).last(), c.lastStatus);
        // The reading state must be released after a failure or a cancellation too, not just after
        // success.
        EXPECT_FALSE(read.reading());
    }
}

// A read into a new project holds its name against another window's read; one into a project open
// read-only keeps what came in only through Save As.
TEST_F(ArchiveReadFixture, WhatARefusedOrReadOnlyProjectDoesWithTheRead)
{
    rig.usb.replies = archiveReply(Archive, 6);
    run();
    ASSERT_EQ(store.projectFile(), project(QStringLiteral("NewProject0.hygo")));
    // The first project has no file on disk yet, so a search for existing files alone would offer
    // its name again. The open store's hold on the name makes the next one NewProject1.
    EXPECT_EQ(ProjectStore::makeNewProjectName(project(QString())),
              project(QStringLiteral("NewProject1.hygo")));

    const QString site = project(QStringLiteral("site.hygo"));
    ASSERT_TRUE(store.saveProject(site));
    ASSERT_TRUE(store.openProject(site, ProjectClaim{nullptr, true}));
    window.steps.clear();
    // Numbering from 100 keeps these three records from matching the four already stored, so all
    // are added and the count becomes 4 + 3 = 7.
    rig.usb.replies = archiveReply(TestArchive{.moisture = 3, .firstNumber = 100}.bytes(), 3);
    run();
    // The project is already open, so nothing is cleared; Save As is offered because it was opened
    // read-only, although it is not new.
    EXPECT_EQ(window.steps, (QStringList{"reading", "idle", "save as"}));
    EXPECT_EQ(store.header().CountW, 7u);
}
