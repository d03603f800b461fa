/*
 * These tests follow a measurement report from the grid on the screen to finished pages. A
 * MeasurementReportInput describes the table; measurementReportDefinition turns it into a layout
 * whose cells hold placeholders such as [0] or [Ci], measurementReportValues supplies what they
 * stand for, and prepareReport joins the two into pages of positioned cells. The earlier tests
 * check single steps, such as the choice of columns, their widths and the title, and the later
 * ones read the prepared pages. Grid row 0 is the heading and data rows count from 1, while record
 * comments count from 0.
 */
#include "ReportTestSupport.h"

#include "core/lang/LangIndex.h"
#include "core/report/MeasurementReport.h"
#include "core/report/PrepareReport.h"
#include "core/report/ReportTypeface.h"
#include "core/tables/TableRows.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

struct MeasurementReportTest : ::testing::Test
{
    // Measuring text with Qt's fonts needs a GUI application object, so it has to exist before a
    // test body runs.
    MeasurementReportTest() { ensureGuiApplication(); }

    // The input keeps a pointer to the grid, not a copy, so the grid must live as long as the
    // input and whatever reads through it.
    MeasurementReportInput input(const GridModel &grid, ProjectTable table, int rows)
    {
        MeasurementReportInput in;
        in.table = table;
        in.grid = &grid;
        in.rowCount = rows;
        // The widths 40, 50, 60 and so on all differ, so a width given to the wrong column shows.
        for (int c = 0; c < grid.columnCount(); ++c)
            in.screenWidths.append(40 + 10 * c);
        in.titleKeyText = QStringLiteral("Title.");
        in.commentHeading = QStringLiteral("Comment");
        // Day, month, hour and minute are single digits, which brings out where the title pads
        // them with a zero.
        in.now = QDateTime(QDate(2020, 8, 5), QTime(9, 5));
        return in;
    }

    // Collects the texts of one printed row, in cell order, by the top edge the cells share.
    // Positions are floating-point numbers, hence the tolerance.
    static QStringList texts(const PreparedPage &page, double top)
    {
        QStringList found;
        for (const PreparedCell &cell : page.cells)
            if (qAbs(cell.rect.top() - top) < 0.01)
                found.append(cell.text());
        return found;
    }
};

TEST_F(MeasurementReportTest, printsTheColumnsTheTableFills)
{
    struct Case
    {
        const char *name;
        ProjectTable table;
        int columns;
        QList<int> emptyColumns;
        bool comments;
        int printed;
    };
    // The moisture table has 9 columns and drops its last two only when both are empty: 9 - 2 = 7,
    // or 8 with comments. If either is filled, both stay. The calibration table keeps its 5
    // columns even when the last two are empty.
    const Case cases[] = {
        {"moisture, last two empty", ProjectTable::W, ColumnsW, {7, 8}, false, 7},
        {"moisture, last two empty, comments", ProjectTable::W, ColumnsW, {7, 8}, true, 8},
        {"moisture, next to last filled", ProjectTable::W, ColumnsW, {8}, false, 9},
        {"moisture, last filled, comments", ProjectTable::W, ColumnsW, {7}, true, 10},
        {"calibration, last two empty", ProjectTable::Grad, ColumnsGrad, {3, 4}, false, 5},
        {"calibration, comments", ProjectTable::Grad, ColumnsGrad, {}, true, 6},
    };
    for (const Case &c : cases) {
        GridModel grid(c.columns);
        fillGrid(grid, 3, c.emptyColumns);
        MeasurementReportInput in = input(grid, c.table, 3);
        in.addComments = c.comments;
        const ReportDefinition d = measurementReportDefinition(in);
        EXPECT_EQ(d.pageHeader->cells.size(), c.printed) << c.name;
        EXPECT_EQ(d.data->cells.size(), c.printed) << c.name;
        // Placeholders number the columns from 0, so with 7 printed columns the last one is [6].
        // With comments the last cell is the comment column instead.
        EXPECT_EQ(d.data->cells.back().text,
                  c.comments ? QStringLiteral("[Ci]") : QStringLiteral("[%1]").arg(c.printed - 1))
            << c.name;
    }
}

TEST_F(MeasurementReportTest, oneFilledCellAnywhereKeepsTheLastTwoColumns)
{
    GridModel grid(ColumnsW);
    fillGrid(grid, 5, {7, 8});
    GridRow row;
    for (int c = 0; c < ColumnsW; ++c)
        row.append(c == 8 ? QStringLiteral("21.5") : QStringLiteral("x"));
    // Row 4 replaces a row whose last two cells were empty. The single "21.5" keeps column 8 and
    // also the still empty column 7.
    grid.setRow(4, row);
    EXPECT_EQ(printedColumns(grid, ProjectTable::W).size(), 9);
}

TEST_F(MeasurementReportTest, widthsKeepTheScreenProportionsAndFillTheRoom)
{
    const ReportDefinition page;
    const int room = reportColumnRoom(page);
    EXPECT_EQ(room, 599); // A4 less 20 and 5 mm is 699.2 units
    GridModel grid(ColumnsW);
    fillGrid(grid, 2);
    MeasurementReportInput in = input(grid, ProjectTable::W, 2);
    // The values 5, 19 and 20 lie around the minimum base width: the first two are raised to 20
    // and the third stays as it is.
    in.screenWidths = {5, 80, 120, 19, 20, 300, 64, 64, 64};
    const QList<int> columns = printedColumns(grid, ProjectTable::W);
    const QList<int> base = baseColumnWidths(in, columns);
    EXPECT_EQ(base, (QList<int>{20, 80, 120, 20, 20, 300, 64, 64, 64}));
    const QList<int> widths = scaleColumnWidths(base, room);
    const int sum = std::accumulate(widths.begin(), widths.end(), 0);
    EXPECT_LE(sum, room);
    // Each width is rounded down and so loses less than one unit. Here the base sums to 752, and
    // 80 becomes 80 * 599 / 752 = 63; the nine results add up to 591, above 599 - 9 = 590.
    EXPECT_GT(sum, room - int(widths.size()));
    const int baseSum = std::accumulate(base.begin(), base.end(), 0);
    for (qsizetype i = 0; i < base.size(); ++i)
        EXPECT_EQ(widths[i], base[i] * room / baseSum) << i;

    // The cells lie side by side from 0; the columns too narrow for their words get their minimum.
    const QList<int> fitted = *fitColumnWidths(base, minimumColumnWidths(in, columns), room);
    const ReportDefinition d = measurementReportDefinition(in);
    // The running left edge of the next column. At the end it is the width of the whole table,
    // which the footer has to match.
    double left = 0;
    for (qsizetype i = 0; i < fitted.size(); ++i) {
        EXPECT_EQ(d.data->cells[i].left, left);
        EXPECT_EQ(d.data->cells[i].width, fitted[i]);
        left += fitted[i];
    }
    EXPECT_EQ(d.pageFooter->cells.front().width, left);
}

TEST_F(MeasurementReportTest, columnsBelowTheirMinimumGetItAndTheOthersShareTheRest)
{
    struct Case
    {
        const char *name;
        QList<int> base, minimum;
        int room;
        std::optional<QList<int>> expected;
    };
    // In the third case a room of 260 first gives 10, 50 and 200. The first column is held at 100,
    // and the other two share 160 as 32 and 128. Now 32 is below its minimum of 50, so that column
    // is held as well and the last one gets 110. The minimums of the final case need 261 and give
    // no result.
    const Case cases[] = {
        {"no minimum binds: the proportions", {100, 200, 300}, {10, 10, 10}, 300, QList<int>{50, 100, 150}},
        {"one binds", {10, 100, 100}, {60, 10, 10}, 260, QList<int>{60, 100, 100}},
        {"holding one makes another fall below", {10, 50, 200}, {100, 50, 10}, 260, QList<int>{100, 50, 110}},
        {"the minimums alone fill the room", {1, 1}, {100, 160}, 260, QList<int>{100, 160}},
        {"the minimums do not fit", {100, 100}, {200, 61}, 260, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitColumnWidths(c.base, c.minimum, c.room), c.expected) << c.name;
}

TEST_F(MeasurementReportTest, commentColumnTakesAQuarter)
{
    GridModel grid(ColumnsGrad);
    fillGrid(grid, 2);
    MeasurementReportInput in = input(grid, ProjectTable::Grad, 2);
    in.addComments = true;
    // The five screen widths 40 to 80 add up to 300, so for a quarter of the whole the comment
    // column needs a base width of about 100.
    const QList<int> widths =
        scaleColumnWidths(baseColumnWidths(in, printedColumns(grid, ProjectTable::Grad)), 599);
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    // The tolerance allows for the rounding down of each column.
    EXPECT_NEAR(widths.back(), total / 4.0, 2.0);
}

TEST_F(MeasurementReportTest, autoWidthFollowsTheWidestText)
{
    GridModel grid(ColumnsGrad);
    fillGrid(grid, 3);
    GridRow row;
    for (int c = 0; c < ColumnsGrad; ++c)
        row.append(c == 2 ? QStringLiteral("a rather long cell text") : QStringLiteral("1"));
    // The long text stands in the last row, so the measuring has to go through the rows and not
    // stop at the heading or the first one.
    grid.setRow(2, row);
    MeasurementReportInput in = input(grid, ProjectTable::Grad, 3);
    in.autoWidth = true;
    const QList<int> base = baseColumnWidths(in, printedColumns(grid, ProjectTable::Grad));
    // The screen widths of these columns are 60 and 40, which would fail this check. It passes
    // only when the texts themselves are measured.
    EXPECT_GT(base[2], 2 * base[0]);
    for (const int width : base)
        EXPECT_GE(width, 20);
}

TEST_F(MeasurementReportTest, titleInBothLanguages)
{
    struct Case
    {
        quint8 lang;
        bool projComment;
        const char *expected;
    };
    // Russian puts the day first and without a zero, English puts the year first and pads the day.
    // The hour is not padded in either. A project comment follows on its own line, with a blank
    // line after it.
    const Case cases[] = {
        {LangRussian, false, "Title. 5.08.2020, 9:05"},
        {LangEnglish, false, "Title. 2020.08.05, 9:05"},
        {LangRussian, true, "Title. 5.08.2020, 9:05\nSite 4\n\n"},
    };
    GridModel grid(ColumnsGrad);
    fillGrid(grid, 1);
    for (const Case &c : cases) {
        MeasurementReportInput in = input(grid, ProjectTable::Grad, 1);
        in.lang = c.lang;
        in.addProjComment = c.projComment;
        // Set in each case, so the first two show that the flag, not the text, decides whether the
        // comment is printed.
        in.projectComment = QStringLiteral("Site 4");
        EXPECT_EQ(reportTitleText(in), QString::fromUtf8(c.expected));
    }
}

TEST_F(MeasurementReportTest, valuesComeFromTheBlockRowsAndTheirComments)
{
    GridModel grid(ColumnsGrad);
    fillGrid(grid, 10);
    MeasurementReportInput in = input(grid, ProjectTable::Grad, 3);
    // The block starts at grid row 4, so row 2 of the report is grid row 6.
    in.firstRow = 4;
    in.rowComment = [](int index) { return QStringLiteral("comment of record %1").arg(index); };
    const ReportValue value = measurementReportValues(in);
    EXPECT_EQ(value(QStringLiteral("0"), 0), QStringLiteral("r4c0"));
    EXPECT_EQ(value(QStringLiteral("4"), 2), QStringLiteral("r6c4"));
    // Row 1 of the block is grid row 5. The heading takes grid row 0, so this is record 4.
    EXPECT_EQ(value(QStringLiteral("Ci"), 1), QStringLiteral("comment of record 4"));
    // These keys get no value: 10 is beyond the five columns, "ci" differs in case, and the page
    // number is not this function's to supply.
    for (const char *other : {"10", "ci", "", "Page#", "x"})
        EXPECT_FALSE(value(QString::fromLatin1(other), 0)) << other;
}

TEST_F(MeasurementReportTest, everyPageHasTheHeadingRowAndItsNumber)
{
    GridModel grid(ColumnsW);
    fillGrid(grid, 200);
    MeasurementReportInput in = input(grid, ProjectTable::W, 200);
    // With one line to a cell the rows stay low and the footer's height is known, which the
    // position computed below depends on.
    in.screenWidths = QList<int>(ColumnsW, 100); // every cell text on one line
    const ReportDefinition d = measurementReportDefinition(in);
    const PreparedReport report = prepareReport(d, measurementReportValues(in));
    ASSERT_GE(report.pages.size(), 4);
    const double top = d.marginsMm.top() * ReportUnitsPerMm;
    // The footer is 20 units high and rests on the bottom margin, so its top lies that much above
    // it.
    const double footerTop = report.pageSize.height() - d.marginsMm.bottom() * ReportUnitsPerMm - 20;
    const QStringList headings{"H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8"};
    const QString total = QString::number(report.pages.size());
    int printed = 0;
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        const PreparedPage &page = report.pages[p];
        // The first page opens with the title. Each later page has to begin with the repeated
        // headings at the same height.
        if (p == 0)
            EXPECT_TRUE(texts(page, top).front().startsWith(QStringLiteral("Title. ")));
        else
            EXPECT_EQ(texts(page, top), headings) << p;
        EXPECT_EQ(texts(page, footerTop), QStringList{QStringLiteral("%1 / %2").arg(p + 1).arg(total)}) << p;
        for (const PreparedCell &cell : page.cells) {
            EXPECT_LE(cell.rect.bottom(),
                      report.pageSize.height() - d.marginsMm.bottom() * ReportUnitsPerMm + 0.01);
            // Each data row has exactly one cell from column 0, named like "r12c0", so counting
            // those counts rows.
            if (cell.rect.top() < footerTop && cell.text().startsWith(u'r') &&
                cell.text().endsWith(QStringLiteral("c0")))
                ++printed;
        }
    }
    // A row lost at a page break would give fewer than 200, and one printed on both pages would
    // give more.
    EXPECT_EQ(printed, 200);
}

// True when `lines` are `text` broken only between words: at blanks, or after ',', '-' or '/'.
bool breaksBetweenWords(const QString &text, const QStringList &lines)
{
    // The position in the text up to which the lines have accounted for it.
    qsizetype at = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        // The blanks at a break belong to neither line, so they are skipped before each line but
        // the first.
        while (k > 0 && at < text.size() && text[at].isSpace())
            ++at;
        // The line has to go on exactly where the last one stopped, so a lost, added or changed
        // character fails here.
        if (!QStringView(text).mid(at).startsWith(lines[k]))
            return false;
        at += lines[k].size();
        const bool atBlank = at < text.size() && text[at].isSpace();
        const bool afterMark = !lines[k].isEmpty() && QStringLiteral(",-/").contains(lines[k].back());
        // "m/" followed by "2 m" is a proper break because of the slash, while "Humid" followed by
        // "ity" is not. The last line is exempt, as no break comes after it.
        if (k + 1 < lines.size() && !atBlank && !afterMark)
            return false;
    }
    // Text left over after the last line means that something was not printed; blanks alone do not
    // matter.
    return QStringView(text).mid(at).trimmed().isEmpty();
}

GridRow gridRow(const QStringList &cells)
{
    GridRow row;
    for (const QString &cell : cells)
        row.append(cell);
    return row;
}

// A moisture table as the meter fills it, in one language.
void fillMoistureTable(GridModel &grid, bool russian, bool extras)
{
    const QStringList headings =
        russian ? QStringList{"Дата",          "Время",  "Номер",     "Материал", "Влажность, %",
                              "Дельта T, мкс", "Датчик", "Измерений", "T,град."}
                : QStringList{"Date",         "Time",   "Number",       "Material", "Humidity, %",
                              "Delta T, mks", "Sensor", "Measurements", "T,degree"};
    for (int c = 0; c < ColumnsW; ++c)
        grid.setHeading(c, headings[c]);
    const QStringList materials = russian
                                      ? QStringList{"Ячеистый бетон D400", "Берёза", "Керамический кирпич"}
                                      : QStringList{"Aerated D400", "Birch", "Ceramic brick"};
    // Starts at 1 because row 0 is the heading. The materials repeat after three rows, beginning
    // with the second name.
    for (int r = 1; r <= 5; ++r) {
        // The cells follow the order of the headings. Without extras the temperature in the last
        // column stays empty.
        grid.addLine(gridRow(
            {russian ? QStringLiteral("28.09.2026") : QStringLiteral("2026.09.28"),
             QStringLiteral("11:30:%1").arg(r + 50), QString::number(1000 + r), materials[r % 3],
             QStringLiteral("15.4"),
             russian ? QStringLiteral("26.76 (с обработкой)") : QStringLiteral("26.76 (with processing)"),
             russian ? QStringLiteral("Встроенный") : QStringLiteral("Built-in"), QString::number(r),
             extras ? QStringLiteral("21.5") : QString()}));
    }
}

TEST_F(MeasurementReportTest, noWordIsBrokenInTheTable)
{
    struct Case
    {
        const char *name;
        bool russian, extras, comments, autoWidth;
        QList<int> screenWidths;
    };
    // At 30 units a column is narrower than many of its words. Plain scaling would break them, so
    // the minimum widths have to take over.
    const QList<int> narrow(ColumnsW, 30);
    const QList<int> usual{75, 60, 50, 120, 75, 80, 70, 60, 60};
    const Case cases[] = {
        {"7 columns, narrow, English", false, false, false, false, narrow},
        {"7 columns, narrow, Russian", true, false, false, false, narrow},
        {"8 columns, usual, Russian", true, false, true, false, usual},
        {"9 columns, usual, English", false, true, false, false, usual},
        {"10 columns, narrow, Russian", true, true, true, false, narrow},
        {"10 columns, auto width, English", false, true, true, true, usual},
        {"10 columns, auto width, Russian", true, true, true, true, usual},
    };
    for (const Case &c : cases) {
        GridModel grid(ColumnsW);
        fillMoistureTable(grid, c.russian, c.extras);
        MeasurementReportInput in = input(grid, ProjectTable::W, 5);
        in.screenWidths = c.screenWidths;
        in.addComments = c.comments;
        in.autoWidth = c.autoWidth;
        in.addProjComment = false;
        in.commentHeading = c.russian ? QStringLiteral("Комментарий") : QStringLiteral("Comment");
        in.rowComment = [](int) { return QStringLiteral("north-west corner, 1.5 m/2 m above the floor"); };
        const ReportDefinition d = measurementReportDefinition(in);
        const PreparedReport report = prepareReport(d, measurementReportValues(in));
        // The cell positions computed below hold only while the whole table is on the first page.
        ASSERT_EQ(report.pages.size(), 1) << c.name;
        const QList<PreparedCell> &cells = report.pages.front().cells;
        const int columns = int(d.data->cells.size());
        ASSERT_EQ(cells.size(), 1 + columns * 6 + 1) << c.name; // title, heading, 5 rows, footer
        const QList<int> printed = printedColumns(grid, ProjectTable::W);
        for (int row = 0; row <= 5; ++row) {
            for (int column = 0; column < columns; ++column) {
                // After the title the cells come row by row. With 8 columns, row 2 and column 3
                // are at 1 + 2 * 8 + 3 = 20.
                const PreparedCell &cell = cells[1 + row * columns + column];
                // The comment column comes after the grid's columns and has no grid column of its
                // own, so its text comes from the input.
                const bool comment = column >= printed.size();
                const QString text = row == 0
                                         ? (comment ? in.commentHeading : grid.cellAt(printed[column], 0))
                                     : comment ? in.rowComment(row)
                                               : grid.cellAt(printed[column], row);
                EXPECT_TRUE(breaksBetweenWords(text, cell.lines))
                    << c.name << ", row " << row << ": " << cell.lines.join(u'|').toStdString();
                // The grid's own columns must keep the normal size of 10. The comment column is
                // left out of this check, since its text may be set smaller to fit.
                if (!comment) {
                    EXPECT_EQ(cell.fontSize, 10) << c.name << ", row " << row << ", column " << column;
                }
            }
        }
    }
}

TEST_F(MeasurementReportTest, aWordTooWideForItsCellGetsASmallerFaceBeforeItBreaks)
{
    GridModel grid(ColumnsGrad);
    fillGrid(grid, 2);
    MeasurementReportInput in = input(grid, ProjectTable::Grad, 2);
    in.addComments = true;
    // One word without a blank, comma, hyphen or slash, so it offers no place for a break.
    const QString fitsSmaller = QStringLiteral("Ячеистобетонный");
    const QString neverFits = QString(QStringLiteral("x")).repeated(400);
    in.rowComment = [&](int index) { return index == 0 ? fitsSmaller : neverFits; };
    const PreparedReport report = prepareReport(measurementReportDefinition(in), measurementReportValues(in));
    const QList<PreparedCell> &cells = report.pages.front().cells;
    const int columns = ColumnsGrad + 1;
    // The last cell of the first data row, after the title and the heading row: 1 + 6 + 5 = 12.
    // The second row's is six further on, at 18.
    const PreparedCell &first = cells[1 + columns + ColumnsGrad];
    const PreparedCell &second = cells[1 + 2 * columns + ColumnsGrad];
    // The text has the cell's width less a gap on either side.
    const double width = first.rect.width() - 2 * CellGapX;
    ReportTypeface typeface;
    // Whether the word is too wide at size 10 depends on the typeface in use. Where it fits, there
    // is no shrinking to check.
    if (typeface.metrics(10, false).width(fitsSmaller) > width) {
        EXPECT_LT(first.fontSize, 10);
        EXPECT_GE(first.fontSize, 7);
        EXPECT_EQ(first.lines, QStringList{fitsSmaller});
    }
    // Size 7 is the smallest tried. Only when the word is still too wide there is it broken
    // inside.
    EXPECT_EQ(second.fontSize, 7);
    EXPECT_GT(second.lines.size(), 1);
    // Joined without a separator, the pieces must give all 400 letters again, with no hyphen
    // added.
    EXPECT_EQ(second.lines.join(QString()), neverFits);
}

TEST_F(MeasurementReportTest, theUsersBracketsPrintAsTheyAre)
{
    GridModel grid(ColumnsGrad);
    fillGrid(grid, 2);
    grid.setHeading(1, QStringLiteral("[0] heading"));
    // Each text looks like a placeholder of the report itself. If values were searched for
    // placeholders once more after being filled in, "[1]" would print as the text of another cell.
    grid.setRow(1, gridRow({QStringLiteral("[1]"), QStringLiteral("Room [B]"), QStringLiteral("[Ci]"),
                            QStringLiteral("[Page#]"), QStringLiteral("x")}));
    MeasurementReportInput in = input(grid, ProjectTable::Grad, 2);
    in.addComments = true;
    in.projectComment = QStringLiteral("Site [3], room [B]");
    in.rowComment = [](int) { return QStringLiteral("[TotalPages#] [2]"); };
    const PreparedReport report = prepareReport(measurementReportDefinition(in), measurementReportValues(in));
    QStringList printed;
    for (const PreparedCell &cell : report.pages.front().cells)
        printed.append(cell.lines.join(u' '));
    // Looks for each text anywhere on the page, because the project comment shares its cell with
    // the title and date.
    for (const char *text :
         {"Site [3], room [B]", "[0] heading", "[1]", "Room [B]", "[Ci]", "[Page#]", "[TotalPages#] [2]"})
        EXPECT_TRUE(printed.join(u'\n').contains(QString::fromUtf8(text))) << text;
    // The footer's own placeholders must still be replaced, even though the same words in user
    // text are not.
    EXPECT_EQ(printed.back(), QStringLiteral("1 / 1"));
}

TEST_F(MeasurementReportTest, aLongDescriptionAndALongCommentPrintWhole)
{
    GridModel grid(ColumnsGrad);
    fillGrid(grid, 3);
    MeasurementReportInput in = input(grid, ProjectTable::Grad, 3);
    in.addComments = true;
    QStringList description, comment;
    // Too long for one page, so the title cell has to be continued over several pages before the
    // table can start.
    for (int i = 1; i <= 200; ++i)
        description.append(QStringLiteral("description line %1").arg(i));
    for (int i = 1; i <= 120; ++i)
        comment.append(QStringLiteral("comment line %1").arg(i));
    in.projectComment = description.join(u'\n');
    // Only the second record has a comment. Its row has to be split across pages, between rows of
    // ordinary height.
    in.rowComment = [&](int index) { return index == 1 ? comment.join(u'\n') : QString(); };
    const ReportDefinition d = measurementReportDefinition(in);
    const PreparedReport report = prepareReport(d, measurementReportValues(in));
    ASSERT_GT(report.pages.size(), 4);

    const double footerTop = report.pageSize.height() - d.marginsMm.bottom() * ReportUnitsPerMm - 20;
    QStringList printed;
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        // Starts afresh on each page, so a heading on an earlier page does not count for rows
        // continued on this one.
        bool headingSeen = false;
        for (const PreparedCell &cell : report.pages[p].cells) {
            // Cells that start above the footer must end above it too. The footer's own cell is
            // left out by its position.
            if (cell.rect.top() < footerTop) {
                EXPECT_LE(cell.rect.bottom(), footerTop + 0.01) << "page " << p + 1;
            }
            if (cell.lines.value(0) == QStringLiteral("H0"))
                headingSeen = true;
            // The heading stands above every row.
            if (cell.lines.value(0).startsWith(QStringLiteral("r")) || cell.lines.value(0).startsWith(u'c')) {
                EXPECT_TRUE(headingSeen) << "page " << p + 1;
            }
            // Lines are gathered in page and cell order, so their positions in the list can be
            // compared below.
            printed.append(cell.lines);
        }
    }
    for (const QString &line : description + comment)
        EXPECT_EQ(printed.count(line), 1) << line.toStdString();
    // The description must be finished before the first heading row appears.
    EXPECT_LT(printed.indexOf(QStringLiteral("description line 200")), printed.indexOf(QStringLiteral("H0")));
    // The split row of the second record must end before the third record begins.
    EXPECT_LT(printed.indexOf(QStringLiteral("comment line 120")), printed.indexOf(QStringLiteral("r3c0")));
}

} // namespace
