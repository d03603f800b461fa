/*
 * Sorts, deletes and copies rows of the moisture table in a project kept in a temporary folder,
 * with scripted answers for the prompts. A test lays down records with showValues, sets the
 * window's column or the view's selection, and calls a command. Where a command rewrites rows, the
 * cells shown are compared with the working file, which fileNumbers reads back through a second
 * view. Column 2 of the table holds the record number and column 4 the value.
 */
#include "support/EnglishTexts.h"
#include "support/RowWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/StoredRecords.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/commands/HistoryCommands.h"
#include "core/commands/RowCommands.h"
#include "core/project/ProjectStore.h"
#include "core/tables/CommentBlock.h"
#include "core/tables/HeadlessMemos.h"
#include "core/tables/HeadlessView.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An open project whose moisture table shows records numbered 1.. with the given values (tenths).
struct RowCommandsTest : ::testing::Test
{
    // Members are built in the order declared, and later ones are handed earlier ones, so this
    // order has to stay.
    EnglishTexts english;
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    HeadlessView view{english.texts};
    ProjectStore store{prompts, view, english.texts};
    HeadlessMemos memos;
    CommentEditor comments{store, memos, memos};
    RowWindow window{view};
    RowCommands commands{store, view, window, prompts, comments};
    HistoryCommands history{store, view, comments};

    void SetUp() override
    {
        store.setTempFolder(tmp.path());
        // The store takes the view in its constructor, so the view can be given the store only
        // once both exist.
        view.setStore(&store);
        ASSERT_TRUE(store.createProject(tmp.filePath(QStringLiteral("site.hygo"))));
        view.setOpenPage(PageW);
    }
    void TearDown() override { EXPECT_EQ(prompts.unanswered(), 0); }

    // Record i gets number i + 1 and minute i, so number order is also time order. A value of 25
    // is shown as "2.5".
    void showValues(const QList<qint16> &values)
    {
        QList<MeterRecord> records;
        for (qsizetype i = 0; i < values.size(); ++i)
            records << TestRecord(quint32(i + 1)).date(20, 8, 5).time(9, quint8(i)).value(values[i]).record();
        ASSERT_TRUE(writeFile(store.archiveFileW(), storedRecords(records)));
        store.setCountW(quint32(values.size()));
        view.clearGrid(ProjectTable::W);
        view.fillMoistureTable();
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r <= view.m_moistureTable.recordRows(); ++r)
            out << view.m_moistureTable.cellAt(c, r);
        return out;
    }
    // The numbers of the working file's records, in file order.
    QStringList fileNumbers()
    {
        // A new view has no cells of its own yet, so the table under test cannot hide a stale
        // file.
        HeadlessView fresh(english.texts);
        fresh.setStore(&store);
        fresh.fillMoistureTable();
        QStringList out;
        for (int r = 1; r <= fresh.m_moistureTable.recordRows(); ++r)
            out << fresh.m_moistureTable.cellAt(2, r);
        return out;
    }
    // Whole rows, columns 0 to 8, both ends included: select(2, 4) takes rows 2, 3 and 4.
    void select(int top, int bottom) { view.setSelection(ProjectTable::W, {0, top, 8, bottom}); }
};

} // namespace

// Values are compared as numbers: as text, "10.0" would come before "2.5". Records 2 and 4 tie at
// 2.5 and keep that order upwards and downwards, so the second result is not the first one
// reversed.
TEST_F(RowCommandsTest, SortsTheTableAndItsFileAlikeAndUndoBringsTheOrderBack)
{
    showValues({30, 25, 100, 25});
    window.column = 4;
    commands.sortRows(SortAction::Up);
    EXPECT_EQ(column(4), (QStringList{"2.5", "2.5", "3.0", "10.0"}));
    EXPECT_EQ(column(2), (QStringList{"2", "4", "1", "3"}));
    EXPECT_EQ(fileNumbers(), column(2));
    EXPECT_EQ(view.status, QStringLiteral("The table is sorted by the column \"Humidity, %\""));
    EXPECT_TRUE(store.isModified());

    commands.sortRows(SortAction::Dn);
    EXPECT_EQ(column(2), (QStringList{"3", "1", "2", "4"}));
    EXPECT_EQ(fileNumbers(), column(2));

    history.undo();
    EXPECT_EQ(column(2), (QStringList{"2", "4", "1", "3"}));
    history.undo();
    EXPECT_EQ(column(2), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(fileNumbers(), column(2));
}

TEST_F(RowCommandsTest, BlockSortAndTheKeyOfNoColumn)
{
    showValues({50, 40, 30, 20, 10});
    window.column = 4;
    // Rows 2 to 4 hold 40, 30 and 20 and become 20, 30 and 40. The 50 above and the 10 below stay
    // put, though a sort of the whole table would swap them.
    select(2, 4);
    commands.sortRows(SortAction::BlockUp);
    EXPECT_EQ(column(2), (QStringList{"1", "4", "3", "2", "5"}));
    EXPECT_EQ(fileNumbers(), column(2));
    EXPECT_EQ(view.status, QStringLiteral("The block is sorted by the column \"Humidity, %\""));

    // Outside every column: date, time and number, whole table or block alike.
    window.column = -1;
    commands.sortRows(SortAction::Dn);
    EXPECT_EQ(column(2), (QStringList{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(view.status, QStringLiteral("The block is sorted by the columns \"Date-Time-Number\""));
}

TEST_F(RowCommandsTest, NothingToSortStillLeavesAnUndoStep)
{
    showValues({10});
    const QByteArray before = readBytes(store.archiveFileW());
    commands.sortRows(SortAction::Up);
    EXPECT_EQ(store.history().undoHint(), QStringLiteral("Undo sorting"));
    EXPECT_EQ(readBytes(store.archiveFileW()), before);
    EXPECT_FALSE(store.isModified());

    showValues({10, 20, 30});
    select(2, 2); // a block of one row
    // Values, times and numbers all rise here, so a downward sort of the whole table would give 3,
    // 2, 1. The unchanged order shows that a one-row block is not widened.
    commands.sortRows(SortAction::BlockDn);
    EXPECT_EQ(column(2), (QStringList{"1", "2", "3"}));
}

TEST_F(RowCommandsTest, AFailedRewriteLeavesTableAndFileAsTheyWere)
{
    showValues({30, 20, 10});
    const QByteArray before = readBytes(store.archiveFileW());
    // A folder now holds the name of the temporary file, so it cannot be opened for writing. The
    // folder stays, which is why Retry fails too and the later delete meets the same error.
    ASSERT_TRUE(QDir().mkdir(store.archiveFileW() + ".tmp"));
    prompts.expect(QStringLiteral("Can not open file"), Prompts::Button::Retry);
    prompts.expect(QStringLiteral("Can not open file"), Prompts::Button::Cancel);
    prompts.expect(QStringLiteral("Write error"), Prompts::Button::Ok);
    window.column = 4;
    commands.sortRows(SortAction::Up);
    EXPECT_EQ(column(2), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(readBytes(store.archiveFileW()), before);

    select(1, 2);
    prompts.expect(QStringLiteral("Can not open file"), Prompts::Button::Cancel);
    prompts.expect(QStringLiteral("Write error"), Prompts::Button::Ok);
    commands.deleteSelectedRows();
    EXPECT_EQ(column(2), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(readBytes(store.archiveFileW()), before);
    EXPECT_EQ(store.header().CountW, 3u);
}

TEST_F(RowCommandsTest, DeleteMovesTheSelectionAndKeepsCommentsWithTheirRecords)
{
    showValues({10, 20, 30, 40, 50});
    // The index counts from 0, so 2 means record 3. The key is taken before the delete moves that
    // record.
    const QString key3 = recordKey(store.workingFiles(), store.archiveFileW(), 2);
    ASSERT_TRUE(CommentBlock::storeComment(store.commentFile(), CommentBlock::SectionW, key3,
                                           QStringLiteral("crack")));

    // Row 2 stays selected and the memo changes to the record now there, which shows that comments
    // follow the record key, not the row.
    select(2, 2);
    commands.deleteSelectedRows();
    EXPECT_EQ(column(2), (QStringList{"1", "3", "4", "5"}));
    EXPECT_EQ(store.header().CountW, 4u);
    EXPECT_EQ(view.selection(ProjectTable::W).Top, 2);
    EXPECT_EQ(memos.memoText(CommentMemo::W), QStringLiteral("crack")); // record 3 is now in row 2
    EXPECT_EQ(view.status, QStringLiteral("The selected results deleted"));

    select(3, 4); // the last rows: the selection lands on the new last row
    commands.deleteSelectedRows();
    EXPECT_EQ(column(2), (QStringList{"1", "3"}));
    EXPECT_EQ(view.selection(ProjectTable::W), (GridRect{0, 2, 8, 2}));
    EXPECT_EQ(fileNumbers(), column(2));
}

TEST_F(RowCommandsTest, DeleteWithNothingSelectedDeletesNothing)
{
    // No selection at all, then one wholly below the two rows: neither may be clipped to a row
    // that exists.
    for (const GridRect &selection : {GridRect{-1, -1, -1, -1}, GridRect{0, 7, 8, 9}}) {
        showValues({10, 20});
        view.setSelection(ProjectTable::W, selection);
        commands.deleteSelectedRows();
        EXPECT_EQ(column(2), (QStringList{"1", "2"}));
        EXPECT_EQ(store.header().CountW, 2u);
        EXPECT_NE(store.history().undoHint(), QStringLiteral("Undo deleting rows"));
    }
    showValues({});
    select(1, 1);
    commands.deleteSelectedRows();
    EXPECT_EQ(store.header().CountW, 0u);
    // Nothing deleted: no undo step that would undo nothing.
    EXPECT_NE(store.history().undoHint(), QStringLiteral("Undo deleting rows"));
}

TEST_F(RowCommandsTest, CopyComposesTabsAndLineEnds)
{
    showValues({10, 25});
    select(2, 2);
    commands.copySelection();
    // Nine columns are joined by eight tabs, so the three empty ones at the end keep their places.
    // Even a single row ends with a line break.
    EXPECT_EQ(window.clipboard, QStringLiteral("2020.08.05\t09:01:00\t2\tBirch\t2.5\tBuilt-in\t\t\t\r\n"));
    commands.copyTable();
    EXPECT_EQ(window.clipboard.count(QStringLiteral("\r\n")), 2);
    EXPECT_TRUE(window.clipboard.startsWith(QStringLiteral("2020.08.05\t09:00:00\t1\t")));

    window.clipboard = QStringLiteral("before");
    showValues({});
    prompts.expect(QStringLiteral("No data to copy"), Prompts::Button::Ok);
    commands.copyTable();
    EXPECT_EQ(window.clipboard, QStringLiteral("before"));
}

TEST_F(RowCommandsTest, TheDescriptionPageChangesNothing)
{
    showValues({20, 10});
    view.setOpenPage(PageComment);
    window.column = 4;
    commands.sortRows(SortAction::Up);
    commands.deleteSelectedRows();
    commands.copyTable();
    EXPECT_EQ(column(2), (QStringList{"1", "2"}));
    // Nothing in this test sets the clipboard, so this relies on RowWindow starting with the text
    // "before".
    EXPECT_EQ(window.clipboard, QStringLiteral("before"));
    EXPECT_FALSE(commands.prepareContextMenu());

    view.setOpenPage(PageW);
    // One selected row gives false, two give true.
    select(1, 1);
    EXPECT_EQ(commands.prepareContextMenu(), false);
    select(1, 2);
    EXPECT_EQ(commands.prepareContextMenu(), true);
}
