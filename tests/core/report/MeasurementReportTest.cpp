#include "ReportTestSupport.h"

#include "core/lang/LangIndex.h"
#include "core/report/MeasurementReport.h"
#include "core/report/PrepareReport.h"
#include "core/tables/TableRows.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

struct MeasurementReportTest : ::testing::Test
{
    MeasurementReportTest() { ensureGuiApplication(); }

    MeasurementReportInput input(const GridModel &grid, ProjectTable table, int rows)
    {
        MeasurementReportInput in;
        in.table = table;
        in.grid = &grid;
        in.rowCount = rows;
        for (int c = 0; c < grid.columnCount(); ++c)
            in.screenWidths.append(40 + 10 * c);
        in.titleKeyText = QStringLiteral("Title.");
        in.commentHeading = QStringLiteral("Comment");
        in.now = QDateTime(QDate(2020, 8, 5), QTime(9, 5));
        return in;
    }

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
    in.screenWidths = {5, 80, 120, 19, 20, 300, 64, 64, 64};
    const QList<int> base = baseColumnWidths(in, printedColumns(grid, ProjectTable::W));
    EXPECT_EQ(base, (QList<int>{20, 80, 120, 20, 20, 300, 64, 64, 64}));
    const QList<int> widths = scaleColumnWidths(base, room);
    const int sum = std::accumulate(widths.begin(), widths.end(), 0);
    EXPECT_LE(sum, room);
    EXPECT_GT(sum, room - int(widths.size()));
    const int baseSum = std::accumulate(base.begin(), base.end(), 0);
    for (qsizetype i = 0; i < base.size(); ++i)
        EXPECT_EQ(widths[i], base[i] * room / baseSum) << i;

    // The cells lie side by side from 0 with those widths.
    const ReportDefinition d = measurementReportDefinition(in);
    double left = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        EXPECT_EQ(d.data->cells[i].left, left);
        EXPECT_EQ(d.data->cells[i].width, widths[i]);
        left += widths[i];
    }
    EXPECT_EQ(d.pageFooter->cells.front().width, left);
}

TEST_F(MeasurementReportTest, commentColumnTakesAQuarter)
{
    GridModel grid(ColumnsGrad);
    fillGrid(grid, 2);
    MeasurementReportInput in = input(grid, ProjectTable::Grad, 2);
    in.addComments = true;
    const QList<int> widths =
        scaleColumnWidths(baseColumnWidths(in, printedColumns(grid, ProjectTable::Grad)), 599);
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    EXPECT_NEAR(widths.back(), total / 4.0, 2.0);
}

TEST_F(MeasurementReportTest, autoWidthFollowsTheWidestText)
{
    GridModel grid(ColumnsGrad);
    fillGrid(grid, 3);
    GridRow row;
    for (int c = 0; c < ColumnsGrad; ++c)
        row.append(c == 2 ? QStringLiteral("a rather long cell text") : QStringLiteral("1"));
    grid.setRow(2, row);
    MeasurementReportInput in = input(grid, ProjectTable::Grad, 3);
    in.autoWidth = true;
    const QList<int> base = baseColumnWidths(in, printedColumns(grid, ProjectTable::Grad));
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
        in.projectComment = QStringLiteral("Site 4");
        EXPECT_EQ(reportTitleText(in), QString::fromUtf8(c.expected));
    }
}

TEST_F(MeasurementReportTest, valuesComeFromTheBlockRowsAndTheirComments)
{
    GridModel grid(ColumnsGrad);
    fillGrid(grid, 10);
    MeasurementReportInput in = input(grid, ProjectTable::Grad, 3);
    in.firstRow = 4;
    in.rowComment = [](int index) { return QStringLiteral("comment of record %1").arg(index); };
    const ReportValue value = measurementReportValues(in);
    EXPECT_EQ(value(QStringLiteral("0"), 0), QStringLiteral("r4c0"));
    EXPECT_EQ(value(QStringLiteral("4"), 2), QStringLiteral("r6c4"));
    EXPECT_EQ(value(QStringLiteral("Ci"), 1), QStringLiteral("comment of record 4"));
    for (const char *other : {"10", "ci", "", "Page#", "x"})
        EXPECT_FALSE(value(QString::fromLatin1(other), 0)) << other;
}

TEST_F(MeasurementReportTest, everyPageHasTheHeadingRowAndItsNumber)
{
    GridModel grid(ColumnsW);
    fillGrid(grid, 200);
    MeasurementReportInput in = input(grid, ProjectTable::W, 200);
    in.screenWidths = QList<int>(ColumnsW, 100); // every cell text on one line
    const ReportDefinition d = measurementReportDefinition(in);
    const PreparedReport report = prepareReport(d, measurementReportValues(in));
    ASSERT_GE(report.pages.size(), 4);
    const double top = d.marginsMm.top() * ReportUnitsPerMm;
    const double footerTop = report.pageSize.height() - d.marginsMm.bottom() * ReportUnitsPerMm - 20;
    const QStringList headings{"H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8"};
    const QString total = QString::number(report.pages.size());
    int printed = 0;
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        const PreparedPage &page = report.pages[p];
        if (p == 0)
            EXPECT_TRUE(texts(page, top).front().startsWith(QStringLiteral("Title. ")));
        else
            EXPECT_EQ(texts(page, top), headings) << p;
        EXPECT_EQ(texts(page, footerTop), QStringList{QStringLiteral("%1 / %2").arg(p + 1).arg(total)}) << p;
        for (const PreparedCell &cell : page.cells) {
            EXPECT_LE(cell.rect.bottom(),
                      report.pageSize.height() - d.marginsMm.bottom() * ReportUnitsPerMm + 0.01);
            if (cell.rect.top() < footerTop && cell.text().startsWith(u'r') &&
                cell.text().endsWith(QStringLiteral("c0")))
                ++printed;
        }
    }
    EXPECT_EQ(printed, 200);
}

} // namespace
