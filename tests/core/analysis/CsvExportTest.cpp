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
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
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

// Fills `grid` with `rows` moisture rows, values -0.5, 9.5, ..., as a Russian locale writes them.
void fillMoisture(GridModel &grid, int rows)
{
    const CellFormat format(LangEnglish, QStringLiteral(","));
    for (int i = 0; i < rows; ++i) {
        const MeterRecord r =
            TestRecord(quint32(i + 1)).date(20, 8, 5).time(9, 5).value(qint16(-5 + 100 * i)).record();
        grid.addLine(moistureRow(storedMoisture(r), format));
    }
    const char *const headings[] = {"Date",        "Time",   "Number",      "Material",
                                    "Humidity, %", "Sensor", "Measurements"};
    for (int c = 0; c < 7; ++c)
        grid.setHeading(c, QString::fromLatin1(headings[c]));
}

} // namespace

TEST(CsvExport, ReadsBackToTheTableCellsAndTheComments)
{
    GridModel grid(ColumnsW);
    fillMoisture(grid, 3);
    const QStringList comments{QStringLiteral("wet \"corner\"; 2, 3\nsecond line"), QString(),
                               QStringLiteral("Влажно")};
    for (const QChar separator : {u',', u';'}) {
        const QByteArray bytes = csvText(grid, 1, 3, comments, QStringLiteral("Comment"), separator);
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> rows = parseCsv(QString::fromUtf8(bytes.mid(3)), separator);
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0].first(), QStringLiteral("Date"));
        EXPECT_EQ(rows[0].last(), QStringLiteral("Comment"));
        for (int r = 1; r <= 3; ++r) {
            ASSERT_EQ(rows[r].size(), ColumnsW + 1);
            for (int c = 0; c < ColumnsW; ++c)
                EXPECT_EQ(rows[r][c], grid.cellAt(c, r)) << r << "," << c;
            EXPECT_EQ(rows[r].last(), comments[r - 1]);
        }
        EXPECT_EQ(rows[1][4], QStringLiteral("-0,5"));
    }
}

TEST(CsvExport, SelectedRowsOnlyAndAnEmptyTableHasItsHeading)
{
    GridModel grid(ColumnsW);
    fillMoisture(grid, 5);
    const QList<QStringList> rows =
        parseCsv(QString::fromUtf8(csvText(grid, 2, 3, {}, QStringLiteral("C"), u',').mid(3)), u',');
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][2], QStringLiteral("2"));
    EXPECT_EQ(rows[2][2], QStringLiteral("3"));

    const GridModel empty(ColumnsW);
    EXPECT_EQ(
        parseCsv(QString::fromUtf8(csvText(empty, 1, 1, {}, QStringLiteral("C"), u',').mid(3)), u',').size(),
        1);
}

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
        {"-0.5", ',', "-0.5"},
        // What a spreadsheet would run as a formula stays text.
        {"=HYPERLINK(\"x\")", ',', "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", ',', "'+1"},
        {"@sum", ',', "'@sum"},
        {"-x", ',', "'-x"},
        {"", ',', ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(c.text), QLatin1Char(c.separator)), QString::fromUtf8(c.field))
            << c.text;
}

TEST(CsvExport, SeparatorFollowsTheLocalesDecimalSeparator)
{
    const struct
    {
        QLocale::Language language;
        QLocale::Territory territory;
        char separator;
    } cases[] = {
        {QLocale::Russian, QLocale::Russia, ';'},
        {QLocale::German, QLocale::Germany, ';'},
        {QLocale::English, QLocale::UnitedStates, ','},
        {QLocale::English, QLocale::UnitedKingdom, ','},
    };
    for (const auto &c : cases)
        EXPECT_EQ(csvSeparatorForLocale(QLocale(c.language, c.territory)), QLatin1Char(c.separator))
            << QLocale(c.language, c.territory).name().toStdString();
}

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
    file.close();

    EXPECT_FALSE(writeWholeFile(tmp.filePath(QStringLiteral("no/such/folder/out.csv")), "x", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.csv")});
}
