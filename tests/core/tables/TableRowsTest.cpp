/*
 * Checks how stored meter records become table cells, how the grid model keeps its rows, and how
 * both work together when a working file is loaded. The cell tests vary a base record and compare
 * the complete row as text, so a format change in one column cannot go unnoticed. The grid tests
 * depend on grid row 0 being the heading and on an empty table still holding one blank row, which
 * is why an empty grid counts 2 rows. The fill tests write generated records to a temporary
 * directory first, and the last test covers the wording of record counts.
 */
#include "support/StoreFixture.h"
#include "support/TestRecord.h"

#include "core/lang/LangIndex.h"
#include "core/tables/GridModel.h"
#include "core/tables/RecordsText.h"
#include "core/tables/TableRows.h"

#include <QLocale>

namespace {

// Date, time and a single reading are fixed, so the expected rows differ only by what a case
// changes. The raw value is an integer whose scale depends on the table: 123 shows as 12,3 in the
// moisture table, 1234 as 12,34 in the calibration table.
MeterRecord record(quint32 number, qint16 value)
{
    return TestRecord(number).date(20, 8, 5).time(9, 5).value(value).averageCount(1).record();
}

QStringList cells(const GridRow &row)
{
    QStringList out;
    for (int c = 0; c < row.size(); ++c)
        out << row.cell(c).toString();
    return out;
}

} // namespace

TEST(TableRows, MoistureCells)
{
    // The language picks the date layout and the words, while the decimal separator comes from the
    // format alone. English is paired with a comma and Russian with a point, so a separator taken
    // from the language would fail.
    const CellFormat en{LangEnglish, QStringLiteral(",")};
    const CellFormat ru{LangRussian, QStringLiteral(".")};
    struct Case
    {
        const char *name;
        std::function<void(MeterRecord &)> change;
        CellFormat format;
        QStringList expected;
    };
    // The value counts tenths: -5 becomes -0,5, keeping its sign although the whole part is 0. An
    // average count of 1 leaves its cell blank, while 3 is shown. The number is read as signed, so
    // 0xFFFFFFFE shows as -2, and the unknown sensor code 9 gets the same name as the default
    // sensor.
    const QList<Case> cases{
        {"plain English",
         [](MeterRecord &) {},
         en,
         {"2020.08.05", "09:05:00", "7", "Birch", "12,3", "Built-in", "", "", ""}},
        {"plain Russian",
         [](MeterRecord &) {},
         ru,
         {"05.08.2020", "09:05:00", "7", "Береза", "12.3", "Встроенный", "", "", ""}},
        {"negative value",
         [](MeterRecord &r) { r.Value = -5; },
         en,
         {"2020.08.05", "09:05:00", "7", "Birch", "-0,5", "Built-in", "", "", ""}},
        {"three readings, aux 40",
         [](MeterRecord &r) {
             // The average count fills the seventh cell and AuxReading2 the ninth; the eighth
             // belongs to AuxReading1 and stays blank here. Unlike the value, an auxiliary reading
             // is not divided by ten: 40 shows as 40,0.
             r.AverageCount = 3;
             r.AuxReading2 = 40;
         },
         en,
         {"2020.08.05", "09:05:00", "7", "Birch", "12,3", "Built-in", "3", "", "40,0"}},
        {"aux 1 set",
         [](MeterRecord &r) { r.AuxReading1 = 25; },
         ru,
         {"05.08.2020", "09:05:00", "7", "Береза", "12.3", "Встроенный", "", "25.0", ""}},
        {"number taken as signed",
         [](MeterRecord &r) { r.Number = 0xFFFFFFFE; },
         en,
         {"2020.08.05", "09:05:00", "-2", "Birch", "12,3", "Built-in", "", "", ""}},
        {"sensor code 3 and unknown 9",
         [](MeterRecord &r) { r.SensorType = 9; },
         en,
         {"2020.08.05", "09:05:00", "7", "Birch", "12,3", "Built-in", "", "", ""}},
        {"sensor 3",
         [](MeterRecord &r) { r.SensorType = 3; },
         en,
         {"2020.08.05", "09:05:00", "7", "Birch", "12,3", "Sonde", "", "", ""}},
    };
    for (const Case &c : cases) {
        // Built anew for each case, because change edits the record in place and would otherwise
        // affect the cases after it.
        MeterRecord r = record(7, 123);
        c.change(r);
        EXPECT_EQ(cells(moistureRow(storedMoisture(r), c.format)), c.expected) << c.name;
    }
}

TEST(TableRows, CalibrationCells)
{
    const CellFormat en{LangEnglish, QStringLiteral(",")};
    const CellFormat ru{LangRussian, QStringLiteral(".")};
    struct Case
    {
        quint32 number;
        qint16 value;
        quint8 processed;
        CellFormat format;
        QStringList expected;
    };
    // Here the number is unsigned and padded to two digits: 7 gives 07, 123 stays as it is, and
    // 0xFFFFFFFE gives 4294967294 where the moisture table shows -2. The value counts hundredths,
    // so -5 becomes -0,05.
    const QList<Case> cases{
        {7, 1234, 1, en, {"2020.08.05", "09:05:00", "07", "12,34 (with processing)", "Built-in"}},
        {123, 1234, 1, ru, {"05.08.2020", "09:05:00", "123", "12.34 (с обработкой)", "Встроенный"}},
        {0xFFFFFFFE, -5, 0, en, {"2020.08.05", "09:05:00", "4294967294", "-0,05", "Built-in"}},
        {1, 0, 0, en, {"2020.08.05", "09:05:00", "01", "0,00", "Built-in"}},
    };
    for (const Case &c : cases) {
        MeterRecord r = record(c.number, c.value);
        // In a calibration record Material carries the processing flag: 1 adds the words in
        // brackets after the value, 0 adds nothing.
        r.MaterialGroup = CalibrationGroup;
        r.Material = c.processed;
        EXPECT_EQ(cells(calibrationRow(r, c.format)), c.expected) << c.number;
    }
}

TEST(GridModel, AddLineReusesTheBlankRowAndClearLeavesOne)
{
    GridModel grid(ColumnsW);
    EXPECT_EQ(grid.gridRowCount(), 2);
    EXPECT_TRUE(grid.isEmptyTable());
    // The first record takes the place of the blank row, so the count stays at 2; only the second
    // one makes it 3.
    addMoistureRow(grid, storedMoisture(record(1, 10)), LangEnglish);
    EXPECT_EQ(grid.gridRowCount(), 2);
    // cellAt takes the column first and then the grid row, where row 1 is the first below the
    // heading.
    EXPECT_EQ(grid.cellAt(2, 1), QStringLiteral("1"));
    addMoistureRow(grid, storedMoisture(record(2, 10)), LangEnglish);
    EXPECT_EQ(grid.gridRowCount(), 3);
    EXPECT_EQ(grid.cellAt(2, 2), QStringLiteral("2"));

    clearGrid(grid);
    EXPECT_EQ(grid.gridRowCount(), 2);
    EXPECT_TRUE(grid.isEmptyTable());
    EXPECT_EQ(grid.cellAt(0, 1), QString());

    // A row with an empty date cell in a two-row table counts as the blank row.
    GridRow noDate;
    noDate.append(u"");
    noDate.append(u"time");
    grid.addLine(noDate);
    EXPECT_TRUE(grid.isEmptyTable());
    // The row added just before is replaced, not kept, because its date cell is empty; its time
    // text goes with it and the count stays 2.
    addMoistureRow(grid, storedMoisture(record(3, 10)), LangEnglish);
    EXPECT_EQ(grid.gridRowCount(), 2);
}

TEST(GridModel, CopyTextAndHeadings)
{
    GridModel grid(3);
    for (const auto &texts : {QStringList{"A", "B", "C"}, QStringList{"D", "E", "F"}}) {
        GridRow row;
        for (const QString &t : texts)
            row.append(t);
        grid.addLine(row);
    }
    grid.setHeading(0, QStringLiteral("Date"));
    EXPECT_EQ(grid.cellAt(0, 0), QStringLiteral("Date"));
    EXPECT_EQ(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
    // Both row numbers are grid rows and both are included. Cells are parted by tabs, and every
    // row ends with CR LF, the last one too.
    EXPECT_EQ(grid.rowsText(1, 2), QStringLiteral("A\tB\tC\r\nD\tE\tF\r\n"));
    // A model index counts rows from 0 without the heading, so model row 1 is grid row 2, the one
    // with D, E and F.
    EXPECT_EQ(grid.data(grid.index(1, 2)).toString(), QStringLiteral("F"));
}

TEST(GridModel, FillRaisesOneResetAndNoRowSignals)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("w"));
    writeBytes(file, makeRecords(50, true));
    GridModel grid(ColumnsW);
    int resets = 0;
    int inserts = 0;
    // Connected before the clear, so the count covers both calls. A fill that announced its rows
    // one by one would show up in inserts.
    QObject::connect(&grid, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&grid, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    clearGrid(grid);
    fillMoistureTable(grid, file, LangRussian);
    EXPECT_EQ(grid.rowCount(), 50);
    EXPECT_EQ(resets, 2); // the clear and the fill
    EXPECT_EQ(inserts, 0);
}

// The fill shows every whole valid record in file order, counts it as read, and ignores a
// damaged record and a trailing part shorter than a record.
TEST(TableRows, FillFromWorkingFiles)
{
    QTemporaryDir tmp;
    struct Case
    {
        bool moisture;
        int records;
        int damaged; // index of a record with a broken check word, -1 none
        int tail;    // extra bytes at the end
        int shown;
    };
    // In the second case 12 records lose the one at index 4 and the 30 extra bytes make no record,
    // so 11 are shown. A tail of 61 bytes is one short of a moisture record and shows nothing.
    const QList<Case> cases{
        {true, 12, -1, 0, 12}, {true, 12, 4, 30, 11}, {false, 3, -1, 0, 3},
        {false, 3, 0, 21, 2},  {true, 0, -1, 61, 0},  {false, 0, -1, 0, 0},
    };
    for (const Case &c : cases) {
        const QString file = tmp.filePath(QStringLiteral("archive"));
        QByteArray bytes = makeRecords(c.records, c.moisture);
        const int size = c.moisture ? 62 : 22;
        // Offset 20 lies inside both the 62-byte and the 22-byte record, so the same change
        // damages either kind.
        if (c.damaged >= 0)
            bytes[c.damaged * size + 20] = char(bytes[c.damaged * size + 20] ^ 0x55);
        bytes.append(QByteArray(c.tail, '\x07'));
        writeBytes(file, bytes);
        GridModel grid(c.moisture ? ColumnsW : ColumnsGrad);
        c.moisture ? fillMoistureTable(grid, file, LangRussian)
                   : fillCalibrationTable(grid, file, LangRussian);
        EXPECT_EQ(grid.recordRows(), c.shown);
        // The heading adds one row, and with nothing shown the blank row still counts, which gives
        // 2.
        EXPECT_EQ(grid.gridRowCount(), std::max(c.shown, 1) + 1);
        if (c.shown > 0) {
            // Generated records are numbered from 1, so the first row shows 1, or 2 when the
            // record at index 0 is the damaged one.
            EXPECT_EQ(grid.cellAt(2, 1).toInt(), c.damaged == 0 ? 2 : 1);
        }
    }
    GridModel grid(ColumnsW);
    fillMoistureTable(grid, tmp.filePath(QStringLiteral("missing")), LangRussian);
    EXPECT_TRUE(grid.isEmptyTable());
}

TEST(RecordsText, PluralForms)
{
    struct Case
    {
        qint64 n;
        quint8 lang;
        const char *expected;
    };
    // The Russian form follows the last digits: 1, 21 and 101 share one form, 3, 22 and 104
    // another, but 11, 12 and 112 take the general form in spite of their last digit. So does -1.
    // English has a single form, even for 1.
    const Case cases[] = {
        {0, LangRussian, "0 записей"},    {1, LangRussian, "1 запись"},      {21, LangRussian, "21 запись"},
        {101, LangRussian, "101 запись"}, {3, LangRussian, "3 записи"},      {22, LangRussian, "22 записи"},
        {104, LangRussian, "104 записи"}, {11, LangRussian, "11 записей"},   {12, LangRussian, "12 записей"},
        {25, LangRussian, "25 записей"},  {112, LangRussian, "112 записей"}, {-1, LangRussian, "-1 записей"},
        {1, LangEnglish, "1 records"},    {3, LangEnglish, "3 records"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(recordsText(c.n, c.lang), QString::fromUtf8(c.expected)) << c.n;
}
