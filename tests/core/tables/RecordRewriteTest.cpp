/*
 * Checks reordering and deleting fixed-size records inside a binary working file, comparing whole
 * file contents byte for byte. SetUp writes five 62-byte records to the archiveW path before each
 * test, the test calls reorderRecords or deleteRecords through a shared context, and the file is
 * then read back. Scripted prompts answer the questions a failing step raises, so an expected
 * question must be queued before the call, and TearDown checks that none is left over. Setting
 * context.replaceFile swaps the rename step for one the test controls.
 */
#include "support/StoreFixture.h"

#include "core/tables/RecordRewrite.h"

#include <QDir>

namespace {

constexpr int W = 62;

struct RecordRewriteTest : ::testing::Test
{
    // Members are initialised in the order they are declared: files takes its paths from tmp, and
    // context is built from prompts and files, so neither may move above what it uses.
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    WorkingFiles files{tmp.filePath("comment"), tmp.filePath("w"), tmp.filePath("grad")};
    RewriteContext context{prompts, QStringLiteral("HYGO"), files, LangEnglish};
    QByteArray records = makeRecords(5, true);

    void SetUp() override { writeBytes(files.archiveW, records); }
    void TearDown() override { EXPECT_EQ(prompts.unanswered(), 0); }

    // Counts from 0 and cuts from the bytes in memory, not from the file, so it still gives the
    // original record after a rewrite.
    QByteArray record(int i) const { return records.mid(i * W, W); }
    QByteArray file() const { return readBytes(files.archiveW); }
    bool temporaryLeft() const { return QFileInfo::exists(files.archiveW + ".tmp"); }
};

} // namespace

TEST_F(RecordRewriteTest, ReordersAndDeletesShownRecords)
{
    // Each entry is the old index, from 0, of the record that goes to that place, so the leading 4
    // puts the last record first.
    EXPECT_EQ(reorderRecords(context, files.archiveW, {4, 0, 3, 1, 2}), RewriteResult::Done);
    EXPECT_EQ(file(), record(4) + record(0) + record(3) + record(1) + record(2));

    int removed = -1;
    writeBytes(files.archiveW, records);
    // Rows count from 1 and both ends are included: rows 2 to 3 are record(1) and record(2).
    EXPECT_EQ(deleteRecords(context, files.archiveW, 2, 3, &removed), RewriteResult::Done);
    EXPECT_EQ(file(), record(0) + record(3) + record(4));
    EXPECT_EQ(removed, 2);
    EXPECT_FALSE(temporaryLeft());

    // The archiveGrad path holds 22-byte records, so offsets 44, 22 and 0 are its three records
    // read backwards.
    const QByteArray grad = makeRecords(3, false);
    writeBytes(files.archiveGrad, grad);
    EXPECT_EQ(reorderRecords(context, files.archiveGrad, {2, 1, 0}), RewriteResult::Done);
    EXPECT_EQ(readBytes(files.archiveGrad), grad.mid(44, 22) + grad.mid(22, 22) + grad.mid(0, 22));

    EXPECT_EQ(reorderRecords(context, files.comment, {0}), RewriteResult::NotWorkingFile);
    EXPECT_EQ(deleteRecords(context, tmp.filePath("other"), 1, 1), RewriteResult::NotWorkingFile);
}

// The table shows only records that pass their check; the others, and a torn tail, stay behind them
// so that row r is again record r - 1 of the file.
TEST_F(RecordRewriteTest, RecordsTheTableDoesNotShowAreKeptAfterTheShownOnes)
{
    // Only bits inside the record change, not its length, so the records after it still start at
    // multiples of 62.
    QByteArray broken = record(1);
    broken[3] = char(broken[3] ^ 0x55);
    writeBytes(files.archiveW, record(0) + broken + record(2) + record(3) + "torn");
    // The order counts shown records only. Shown 0, 1 and 2 are records 0, 2 and 3 here, so {2, 0,
    // 1} gives 3, 0, 2.
    EXPECT_EQ(reorderRecords(context, files.archiveW, {2, 0, 1}), RewriteResult::Done);
    EXPECT_EQ(file(), record(3) + record(0) + record(2) + broken + "torn");

    int removed = 0;
    EXPECT_EQ(deleteRecords(context, files.archiveW, 1, 1, &removed), RewriteResult::Done);
    EXPECT_EQ(file(), record(0) + record(2) + broken + "torn");
    EXPECT_EQ(removed, 1);
}

TEST_F(RecordRewriteTest, AnOrderForOtherRecordsIsRefused)
{
    // One order is too short, one repeats 3 and so leaves out 4, and one names 5 where the last
    // index is 4.
    for (const std::vector<int> &order : {std::vector<int>{0, 1, 2}, {0, 1, 2, 3, 3}, {0, 1, 2, 3, 5}}) {
        EXPECT_EQ(reorderRecords(context, files.archiveW, order), RewriteResult::ReadFailed);
        EXPECT_EQ(file(), records);
    }
}

TEST_F(RecordRewriteTest, FailuresLeaveTheWorkingFileAsItWas)
{
    const QString temporary = files.archiveW + ".tmp";
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        QString question; // empty: none is asked
        RewriteResult expected;
    };
    // The cases follow the steps of a rewrite: read, create the temporary file, write it, rename
    // it. On Linux a link to /dev/full opens normally and fails only when written, so that case
    // gets past the opening step and no question is queued for it.
    const Case cases[] = {
        {"working file unreadable", [&] { QFile::remove(files.archiveW); },
         "Can not open file \"" + QDir::toNativeSeparators(files.archiveW) + "\"", RewriteResult::ReadFailed},
        {"temporary file cannot be made", [&] { QDir().mkdir(temporary); },
         "Can not open file \"" + QDir::toNativeSeparators(temporary) + "\"", RewriteResult::WriteFailed},
        {"temporary file cannot be written", [&] { QFile::link(QStringLiteral("/dev/full"), temporary); },
         QString(), RewriteResult::WriteFailed},
        {"rename refused",
         [&] { context.replaceFile = [](const QString &, const QString &) { return false; }; },
         "Can not rename file \"" + QDir::toNativeSeparators(temporary) + "\" to \"" +
             QDir::toNativeSeparators(files.archiveW) + "\"",
         RewriteResult::GaveUp},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(files.archiveW, records);
        c.arrange();
        // An absent file counts as empty bytes both before and after the call, which covers the
        // case that removes it.
        const QByteArray before = QFileInfo::exists(files.archiveW) ? file() : QByteArray();
        if (!c.question.isEmpty())
            prompts.expect(c.question, Prompts::Button::Cancel);
        EXPECT_EQ(reorderRecords(context, files.archiveW, {4, 3, 2, 1, 0}), c.expected);
        EXPECT_EQ(QFileInfo::exists(files.archiveW) ? file() : QByteArray(), before);
        EXPECT_EQ(prompts.unanswered(), 0);
        // Removes the directory that the second case made itself. It does not remove a file, so a
        // leftover temporary file still fails the next check.
        QDir().rmdir(temporary);
        EXPECT_FALSE(QFileInfo::exists(temporary)) << "the temporary file stays behind";
        context.replaceFile = {};
    }
}

TEST_F(RecordRewriteTest, RetryRepeatsTheStepThatFailed)
{
    int refusals = 1;
    // The first call finds refusals at 1 and refuses, the second does the rename. QFile::rename
    // does not overwrite, so the target has to go first.
    context.replaceFile = [&](const QString &from, const QString &to) {
        if (refusals-- > 0)
            return false;
        QFile::remove(to);
        return QFile::rename(from, to);
    };
    QFile::remove(files.archiveW);
    prompts.expect("Can not open file", Prompts::Button::Retry);
    prompts.expect("Can not rename file", Prompts::Button::Retry);
    // The working file appears only while a question is being asked, so the first attempt to open
    // it fails and the retry finds it.
    prompts.onAsk = [&] { writeBytes(files.archiveW, records); };
    EXPECT_EQ(deleteRecords(context, files.archiveW, 5, 5), RewriteResult::Done);
    EXPECT_EQ(file(), records.left(4 * W));
    EXPECT_EQ(prompts.asked.size(), 2);
}
