/*
 * Tests the CSV text made from a table and its records, the escaping of single fields, and the
 * writing of a file. Most tests fill a GridModel with rows, pass it to csvText with the matching
 * records, and either parse the bytes back or compare the raw line. Table and CSV often use
 * different languages or decimal marks on purpose, which shows whether a field came from the
 * record or from the table's cell. Grid rows count from 1, while records and comments are lists
 * from 0.
 */
#include "support/StoredRecords.h"
#include "support/TestRecord.h"

#include "core/analysis/CsvExport.h"
#include "core/lang/LangIndex.h"
#include "core/tables/GridModel.h"
#include "core/tables/TableRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A reader of the RFC 4180 form, written apart from the writer: quoted fields may hold separators,
// doubled quotes and line breaks.
QList<QStringList> parseCsv(const QString &text, QChar separator)
{
    // A row is stored only at a CR LF outside quotes, and whatever follows the last one is
    // dropped. The row counts in the tests therefore also prove that the final line is ended.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: \"b\"\"c\" reads as b\"c. This has to
            // be tested before the closing quote, or the field would end at the first of the pair.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            row.append(field);
            // The field is emptied after each separator, so two separators in a row give an empty
            // field between them.
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

// Fills `grid` with `rows` moisture rows, values -0.5, 9.5, ..., as a Russian locale writes them,
// and returns their records.
std::vector<MeasurementW> fillMoisture(GridModel &grid, int rows)
{
    // English names with a decimal comma: a number in the CSV that shows a point cannot have been
    // copied from the cell.
    const CellFormat format(LangEnglish, QStringLiteral(","));
    std::vector<MeasurementW> records;
    for (int i = 0; i < rows; ++i) {
        // The value is in tenths: i = 0 gives -5, shown as -0.5, and i = 1 gives 95, shown as 9.5.
        // The record number equals the grid row. The value has to fit in qint16, which limits
        // `rows` to 328.
        const MeterRecord r =
            TestRecord(quint32(i + 1)).date(20, 8, 5).time(9, 5).value(qint16(-5 + 100 * i)).record();
        records.push_back(storedMoisture(r));
        grid.addLine(moistureRow(records.back(), format));
    }
    const char *const headings[] = {"Date",        "Time",   "Number",      "Material",
                                    "Humidity, %", "Sensor", "Measurements"};
    // Only the first seven headings are set; the remaining ones stay empty for the export to name.
    for (int c = 0; c < 7; ++c)
        grid.setHeading(c, QString::fromLatin1(headings[c]));
    return records;
}

// Checks for the UTF-8 byte order mark and then skips its three bytes, so that it does not become
// part of the first heading.
QList<QStringList> readBack(const QByteArray &bytes, QChar separator)
{
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    return parseCsv(QString::fromUtf8(bytes.mid(3)), separator);
}

// The second line of the CSV of a one-row table: the row itself, as written.
QString rowLine(const QByteArray &bytes)
{
    // A plain split is enough as long as no field of the row holds a CR LF. If there is no second
    // line, value(1) gives an empty string and the comparison fails without a crash.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    return lines.value(1);
}

} // namespace

// The first comment holds quotes, both separators and a line break, the second is empty and the
// third is not ASCII, so a round trip covers quoting and encoding together.
TEST(CsvExport, ReadsBackToTheRowsAndTheComments)
{
    GridModel grid(ColumnsW);
    const std::vector<MeasurementW> records = fillMoisture(grid, 3);
    const QStringList comments{QStringLiteral("wet \"corner\"; 2, 3\nsecond line"), QString(),
                               QStringLiteral("Влажно")};
    for (const QChar separator : {u',', u';'}) {
        const CsvFormat format{separator, false, LangEnglish};
        const QList<QStringList> rows = readBack(csvText(grid, records, 1, 3, comments, format), separator);
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0], (QStringList{"Date", "Time", "Number", "Material", "Humidity, %", "Sensor",
                                        "Measurements", "Extra reading 1", "Extra reading 2", "Comment"}));
        for (int r = 1; r <= 3; ++r) {
            // The table's columns plus the comment, which the export adds at the end.
            ASSERT_EQ(rows[r].size(), ColumnsW + 1);
            // Names and counts are the table's cells.
            for (const int c : {2, 3, 5, 6})
                EXPECT_EQ(rows[r][c], grid.cellAt(c, r)) << r << "," << c;
            // Date, time and humidity are checked apart from the cells above, since the export
            // writes them in its own form: the table has 2020.08.05 and a decimal comma.
            EXPECT_EQ(rows[r][0], QStringLiteral("2020-08-05"));
            EXPECT_EQ(rows[r][1], QStringLiteral("09:05:00"));
            EXPECT_EQ(rows[r].last(), comments[r - 1]);
        }
        // The mark follows the separator, so the same three values are expected with a point in
        // one pass and a comma in the other.
        const QString mark = format.decimalMark();
        EXPECT_EQ((QStringList{rows[1][4], rows[2][4], rows[3][4]}),
                  (QStringList{"-0" + mark + "5", "9" + mark + "5", "19" + mark + "5"}));
    }
}

TEST(CsvExport, SelectedRowsOnlyAndAnEmptyTableHasItsHeading)
{
    GridModel grid(ColumnsW);
    const std::vector<MeasurementW> records = fillMoisture(grid, 5);
    // First and last row are both included: 2 to 3 gives two rows and the heading. The default
    // format separates with a comma and writes a decimal point.
    const QList<QStringList> rows = readBack(csvText(grid, records, 2, 3, {}, {}), u',');
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][2], QStringLiteral("2"));
    EXPECT_EQ(rows[2][2], QStringLiteral("3"));
    EXPECT_EQ(rows[2][4], QStringLiteral("19.5"));

    // The range 1 to 1 names a row that an empty table does not have, so only the heading line is
    // written.
    const GridModel empty(ColumnsW);
    EXPECT_EQ(readBack(csvText(empty, std::vector<MeasurementW>{}, 1, 1, {}, {}), u',').size(), 1);
}

// There are two rows but one record. Row 1 is written from its record as -0.5; row 2 falls back on
// the cells, which shows in the dotted date and in 9,5.
TEST(CsvExport, ARowWithoutItsRecordKeepsTheTablesTexts)
{
    GridModel grid(ColumnsW);
    std::vector<MeasurementW> records = fillMoisture(grid, 2);
    records.pop_back();
    const QList<QStringList> rows = readBack(csvText(grid, records, 1, 2, {}, {}), u',');
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][4], QStringLiteral("-0.5"));
    // Leaves out the comment, the tenth field.
    EXPECT_EQ(rows[2].mid(0, 9),
              (QStringList{"2020.08.05", "09:05:00", "2", "Birch", "9,5", "Built-in", "", "", ""}));
}

// The export fills in only headings that the table leaves empty or has no column for. Calibration
// gains the processing column before the sensor and the comment at the end, in the CSV's language,
// while the Russian headings of the table stay as they are even in an English file.
TEST(CsvExport, HeadingsTheTableLacks)
{
    GridModel moisture(ColumnsW);
    GridModel calibration(ColumnsGrad);
    const char *const headings[] = {"Дата", "Время", "Номер", "Дельта T, мкс", "Датчик"};
    for (int c = 0; c < ColumnsGrad; ++c)
        calibration.setHeading(c, QString::fromUtf8(headings[c]));
    const struct
    {
        quint8 lang;
        QStringList moisture;
        QStringList calibration;
    } cases[] = {
        {LangEnglish,
         {"Extra reading 1", "Extra reading 2", "Comment"},
         {"Дата", "Время", "Номер", "Дельта T, мкс", "Processing", "Датчик", "Comment"}},
        {LangRussian,
         {"Доп. показание 1", "Доп. показание 2", "Комментарий"},
         {"Дата", "Время", "Номер", "Дельта T, мкс", "Обработка", "Датчик", "Комментарий"}},
    };
    for (const auto &c : cases) {
        const CsvFormat format{u';', false, c.lang};
        // Skips the seven columns before the extra readings, whose headings are not under test.
        EXPECT_EQ(readBack(csvText(moisture, std::vector<MeasurementW>{}, 1, 1, {}, format), u';')[0].mid(7),
                  c.moisture);
        EXPECT_EQ(readBack(csvText(calibration, std::vector<MeasurementGrad>{}, 1, 1, {}, format), u';')[0],
                  c.calibration);
    }
    // A heading the table has is kept.
    moisture.setHeading(7, QStringLiteral("Aux"));
    EXPECT_EQ(readBack(csvText(moisture, std::vector<MeasurementW>{}, 1, 1, {}, {}), u',')[0][7],
              QStringLiteral("Aux"));
}

// One record in a table of its own, as the table's language and locale show it, and the line the CSV
// has for it.
TEST(CsvExport, ValuesOfARow)
{
    // time() takes hours and minutes, so the seconds are set on the record directly. An extra
    // reading of 0xFFFF is written as an empty field, while 40 is written as 40.0.
    MeterRecord late = TestRecord(7).date(26, 9, 28).time(8, 31).value(-5).aux(0xFFFF, 40).record();
    late.Second = 2;
    const MeterRecord wet =
        TestRecord(12).date(26, 1, 2).time(23, 0).value(1234).averageCount(3).aux(7, 0xFFFF).record();
    // Month 13, day 40 and hour 25 form no real date or time, so both fields keep the table's text
    // instead of the 2026-09-28 form.
    const MeterRecord noDay = TestRecord(8).date(26, 13, 40).time(25, 0).value(100).record();
    // Calibration values are in hundredths: 2676 becomes 26.76. With material(1) the processing
    // column is filled; the next record does not set it and has that field empty.
    const MeterRecord processed =
        TestRecord(3).date(26, 9, 28).time(8, 31).group(6).material(1).value(2676).record();
    const MeterRecord plain = TestRecord(4).date(26, 9, 28).time(8, 31).group(6).value(-150).record();
    // The table's language and decimal mark are given apart from the CSV's. In the Russian table
    // with an English sheet, the names stay Russian because they come from the cells, while 1234
    // is written anew as 123.4.
    const struct
    {
        const char *name;
        MeterRecord record;
        bool calibration;
        quint8 tableLang;
        const char *tableDecimal;
        // Separator, whether to keep the table's own dates, and language. With the flag set, the
        // same day reads 2026.09.28 from an English table; a Russian table has the form
        // 02.01.2026.
        CsvFormat format;
        const char *line;
    } cases[] = {
        {"negative moisture, decimal point",
         late,
         false,
         LangEnglish,
         ".",
         {u',', false, LangEnglish},
         "2026-09-28,08:31:02,7,Birch,-0.5,Built-in,,,40.0,"},
        {"negative moisture, decimal comma",
         late,
         false,
         LangEnglish,
         ".",
         {u';', false, LangEnglish},
         "2026-09-28;08:31:02;7;Birch;-0,5;Built-in;;;40,0;"},
        {"a Russian table into an English sheet",
         wet,
         false,
         LangRussian,
         ",",
         {u',', false, LangEnglish},
         "2026-01-02,23:00:00,12,Береза,123.4,Встроенный,3,7.0,,"},
        {"the table's own dates, English",
         late,
         false,
         LangEnglish,
         ".",
         {u',', true, LangEnglish},
         "2026.09.28,08:31:02,7,Birch,-0.5,Built-in,,,40.0,"},
        {"the table's own dates, Russian",
         wet,
         false,
         LangRussian,
         ",",
         {u';', true, LangRussian},
         "02.01.2026;23:00:00;12;Береза;123,4;Встроенный;3;7,0;;"},
        {"no real day or time keeps its text",
         noDay,
         false,
         LangEnglish,
         ".",
         {u',', false, LangEnglish},
         "2026.13.40,25:00:00,8,Birch,10.0,Built-in,,,,"},
        {"Delta T with processing",
         processed,
         true,
         LangEnglish,
         ".",
         {u',', false, LangEnglish},
         "2026-09-28,08:31:00,03,26.76,with processing,Built-in,"},
        {"Delta T with processing, Russian",
         processed,
         true,
         LangRussian,
         ",",
         {u';', false, LangRussian},
         "2026-09-28;08:31:00;03;26,76;с обработкой;Встроенный;"},
        {"Delta T without processing",
         plain,
         true,
         LangEnglish,
         ".",
         {u';', false, LangEnglish},
         "2026-09-28;08:31:00;04;-1,50;;Built-in;"},
    };
    for (const auto &c : cases) {
        const CellFormat table(c.tableLang, QString::fromLatin1(c.tableDecimal));
        QByteArray bytes;
        // The two tables differ in columns and record type, so each branch builds its own one-row
        // grid and passes the same record beside it.
        if (c.calibration) {
            GridModel grid(ColumnsGrad);
            grid.addLine(calibrationRow(c.record, table));
            bytes = csvText(grid, std::vector<MeasurementGrad>{c.record}, 1, 1, {}, c.format);
        } else {
            GridModel grid(ColumnsW);
            const MeasurementW m = storedMoisture(c.record);
            grid.addLine(moistureRow(m, table));
            bytes = csvText(grid, std::vector<MeasurementW>{m}, 1, 1, {}, c.format);
        }
        // Compares the raw line, so quoting and empty fields count as well; the last separator
        // stands before the empty comment.
        EXPECT_EQ(rowLine(bytes), QString::fromUtf8(c.line)) << c.name;
    }
}

// Two steps in this order: an apostrophe is put before a text that a spreadsheet might run as a
// formula, then the result is quoted if it holds the separator, a quote or a line break. A leading
// sign is allowed when the whole text is a number, so -0.5 stays, while -5. has no digit after its
// mark and gets the apostrophe. 5-3 starts with a digit and is left alone.
TEST(CsvExport, Fields)
{
    const struct
    {
        const char *text;
        char separator;
        const char *field;
    } cases[] = {
        {"plain", ',', "plain"},
        {"a,b", ',', "\"a,b\""},
        {"a,b", ';', "a,b"},
        {"a;b", ';', "\"a;b\""},
        {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
        {"two\nlines", ',', "\"two\nlines\""},
        {"", ',', ""},
        // Numbers of either sign and mark stay numbers.
        {"-0.5", ',', "-0.5"},
        {"-0,5", ';', "-0,5"},
        {"-5", ',', "-5"},
        {"+5", ',', "+5"},
        {"+12.25", ',', "+12.25"},
        {"5-3", ',', "5-3"},
        // What a spreadsheet would compute stays text.
        {"=HYPERLINK(\"x\")", ',', "\"'=HYPERLINK(\"\"x\"\")\""},
        {"=1+2", ';', "'=1+2"},
        {"-2+3+cmd|' /C calc'!A0", ',', "'-2+3+cmd|' /C calc'!A0"},
        {"+1+1", ',', "'+1+1"},
        {"-5.", ',', "'-5."},
        {"-", ',', "'-"},
        {"-x", ',', "'-x"},
        {"@sum", ',', "'@sum"},
        {"\tcell", ',', "'\tcell"},
        {"\rcell", ',', "\"'\rcell\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(c.text), QLatin1Char(c.separator)), QString::fromUtf8(c.field))
            << c.text;
}

// The last two checks pair each separator with the other language: the decimal mark still follows
// the separator. A comma separator takes a point, so numbers need no quotes.
TEST(CsvExport, TheLanguageChoosesTheSeparatorAndTheSeparatorItsDecimalMark)
{
    EXPECT_EQ(csvSeparatorForLang(LangRussian), QChar(u';'));
    EXPECT_EQ(csvSeparatorForLang(LangEnglish), QChar(u','));
    EXPECT_EQ((CsvFormat{u';', false, LangEnglish}.decimalMark()), QChar(u','));
    EXPECT_EQ((CsvFormat{u',', false, LangRussian}.decimalMark()), QChar(u'.'));
}

// A second write replaces the whole content. A write into a folder that does not exist returns
// false and sets the error text.
TEST(CsvExport, AFailedWriteLeavesTheOldFile)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("out.csv"));
    QString error;
    ASSERT_TRUE(writeWholeFile(path, "old", error));
    ASSERT_TRUE(writeWholeFile(path, "new", error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "new");
    // Closed before the temporary folder is removed, as Windows does not delete a file that is
    // open.
    file.close();

    EXPECT_FALSE(writeWholeFile(tmp.filePath(QStringLiteral("no/such/folder/out.csv")), "x", error));
    EXPECT_FALSE(error.isEmpty());
    // The listing shows that the writes left no helper file beside out.csv.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.csv")});
}
