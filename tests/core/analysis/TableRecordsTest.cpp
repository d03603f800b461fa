/*
 * Checks reading an archive file back into records and pairing those records with comments kept in
 * a separate file. The archive mixes good, corrupted and truncated records, and the comment lookup
 * must still return one entry per surviving record, in the same order.
 */
#include "support/StoreFixture.h"
#include "support/TestRecord.h"

#include "core/analysis/TableRecords.h"
#include "core/tables/CommentBlock.h"

#include <gtest/gtest.h>

TEST(TableRecords, ValidRecordsInFileOrderWithTheirComments)
{
    QTemporaryDir tmp;
    const QString archive = tmp.filePath(QStringLiteral("w"));
    const QString block = tmp.filePath(QStringLiteral("c"));
    const MeterRecord a = TestRecord(7).date(20, 8, 5).time(9, 5).record();
    MeterRecord broken = TestRecord(8).record();
    // Flipping one bit makes the stored check value disagree with the contents, so the reader must
    // drop this record and carry on with the next.
    broken.Check ^= 1;
    const MeterRecord b = TestRecord(9).date(20, 8, 6).record();
    // The last record is cut short, as a damaged file may be.
    writeBytes(archive, storedRecords({a, broken, b, a}).chopped(10));
    ASSERT_TRUE(CommentBlock::storeComment(block, CommentBlock::SectionW, makeRecordKey(b),
                                           QStringLiteral("two\nlines")));
    // This comment belongs to a record that is read, but sits in another section, so its text must
    // not turn up below.
    ASSERT_TRUE(CommentBlock::storeComment(block, CommentBlock::SectionGrad, makeRecordKey(a),
                                           QStringLiteral("other table")));

    const std::vector<MeasurementW> records = readMoistureRecords(archive);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(quint32(records[0].Record.Number), 7u); // packed: read, not referenced
    EXPECT_EQ(quint32(records[1].Record.Number), 9u);
    EXPECT_EQ(recordComments(block, CommentBlock::SectionW, records),
              (QStringList{QString(), QStringLiteral("two\nlines")}));
    // A missing comment file still gives one empty string per record, which keeps the list aligned
    // with the records.
    EXPECT_EQ(recordComments(tmp.filePath(QStringLiteral("none")), CommentBlock::SectionW, records),
              (QStringList{{}, {}}));
    EXPECT_TRUE(readMoistureRecords(tmp.filePath(QStringLiteral("none"))).empty());
}
