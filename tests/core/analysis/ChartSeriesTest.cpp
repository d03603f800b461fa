/*
 * Tests how stored moisture records become chart lines, and how those lines are thinned, searched,
 * styled and chosen for display. Several tests share the small Project table, whose records are
 * out of time order and include one with an impossible date. A chart point carries its time, its
 * value and its table row, counted from 1, and the tests use that row to tell which record a point
 * came from.
 */
#include "support/StoredRecords.h"
#include "support/TestRecord.h"

#include "core/analysis/ChartSeries.h"
#include "core/analysis/ChartStyle.h"
#include "core/lang/LangIndex.h"
#include "core/tables/GridModel.h"
#include "core/tables/TableRows.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr char PineRu[] = "\xd1\xee\xf1\xed\xe0";

// `value` is in tenths, so 200 is charted as 20.0. The comparison with BirchEn is between
// addresses, so pass that constant itself rather than an equal literal; anything else gets the
// PineRu name.
MeasurementW reading(quint32 number, quint8 day, quint8 hour, qint16 value, quint8 sensor, const char *en)
{
    return storedMoisture(
        TestRecord(number).date(20, 8, day).time(hour, 0).sensor(sensor).value(value).record(),
        en == BirchEn ? BirchRu : PineRu, en);
}

// The expected time of a point: local time in August 2020, in milliseconds, matching the year and
// month that reading() sets.
qint64 at(int day, int hour)
{
    return QDateTime(QDate(2020, 8, day), QTime(hour, 0)).toMSecsSinceEpoch();
}

// A small project as the tables show it: rows 1..5.
const std::vector<MeasurementW> Project{
    reading(1, 6, 9, 200, 0, BirchEn), reading(2, 5, 9, 250, 0, BirchEn),  reading(3, 5, 10, 300, 1, "Pine"),
    reading(4, 7, 9, 150, 0, BirchEn), reading(5, 40, 9, 150, 0, BirchEn), // no such day: not on a time axis
};

} // namespace

// Birch comes out as rows 2, 1, 4, sorted by time and not by row. Row 5 has day 40 and so appears
// in no line.
TEST(ChartSeries, OneLinePerMaterialInTimeOrder)
{
    const std::vector<ChartSeries> lines = moistureSeries(Project, SeriesBy::Material, {}, LangEnglish);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, QStringLiteral("Birch"));
    EXPECT_EQ(lines[0].points,
              (std::vector<ChartPoint>{{at(5, 9), 25.0, 2}, {at(6, 9), 20.0, 1}, {at(7, 9), 15.0, 4}}));
    EXPECT_EQ(lines[1].name, QStringLiteral("Pine"));
    EXPECT_EQ(lines[1].points, (std::vector<ChartPoint>{{at(5, 10), 30.0, 3}}));
}

// Both ends of the date range are inclusive: from 6 August keeps row 1 of that day, and up to 5
// August keeps row 3, taken at 10:00 on the 5th. A line left without points is dropped rather than
// returned empty.
TEST(ChartSeries, BySensorTypeAndFiltered)
{
    const struct
    {
        const char *name;
        // Its members are, in order, the sensor type, the first day and the last day; an empty one
        // does not limit.
        ChartFilter filter;
        std::vector<std::pair<QString, std::vector<int>>> want; // line name and its rows
    } cases[] = {
        {"all", {}, {{"Встроенный", {2, 1, 4}}, {"Планарный", {3}}}},
        {"one sensor type", {1, {}, {}}, {{"Планарный", {3}}}},
        {"from a day on", {{}, QDate(2020, 8, 6), {}}, {{"Встроенный", {1, 4}}}},
        {"up to a day", {{}, {}, QDate(2020, 8, 5)}, {{"Встроенный", {2}}, {"Планарный", {3}}}},
        {"nothing in range", {{}, QDate(2021, 1, 1), {}}, {}},
    };
    for (const auto &c : cases) {
        const std::vector<ChartSeries> lines =
            moistureSeries(Project, SeriesBy::SensorType, c.filter, LangRussian);
        std::vector<std::pair<QString, std::vector<int>>> got;
        // Times and values are covered by the test above, so each line is reduced to its name and
        // row numbers.
        for (const ChartSeries &line : lines) {
            std::vector<int> rows;
            for (const ChartPoint &p : line.points)
                rows.push_back(p.row);
            got.emplace_back(line.name, rows);
        }
        EXPECT_EQ(got, c.want) << c.name;
    }
}

// Distance counts an hour and one unit of value alike. From 10:00 on the 6th at 19.0, row 1 is one
// step away on both axes. A place far outside the line still finds its nearest end, and only a
// line without points gives null.
TEST(ChartSeries, NearestPointAndItsSummary)
{
    const ChartSeries birch = moistureSeries(Project, SeriesBy::Material, {}, LangEnglish).front();
    const double hour = 3600 * 1000.0;
    EXPECT_EQ(nearestPoint(birch, at(6, 10), 19.0, hour, 1.0)->row, 1);
    EXPECT_EQ(nearestPoint(birch, at(9, 0), 0.0, hour, 1.0)->row, 4);
    EXPECT_EQ(nearestPoint(birch, at(1, 0), 30.0, hour, 1.0)->row, 2);
    EXPECT_EQ(nearestPoint(ChartSeries{}, 0, 0, 1, 1), nullptr);

    GridModel grid(ColumnsW);
    for (const MeasurementW &m : Project)
        grid.addLine(moistureRow(m, CellFormat(LangEnglish, QStringLiteral("."))));
    // Only five headings are set, and the expected summary has just those five columns.
    for (int c = 0; c < 5; ++c)
        grid.setHeading(c, QStringLiteral("H%1").arg(c));
    EXPECT_EQ(recordSummary(grid, 3, QStringLiteral("wet"), QStringLiteral("Comment")),
              QStringLiteral("H0: 2020.08.05\nH1: 10:00:00\nH2: 3\nH3: Pine\nH4: 30.0\nComment: wet"));
    // An empty comment leaves out its line, label included.
    EXPECT_FALSE(recordSummary(grid, 1, {}, QStringLiteral("Comment")).contains(QStringLiteral("Comment")));
}

// A width of 100 allows at most 400 points, four for each unit of width. Both ends, the order and
// single extremes must survive the thinning.
TEST(ChartSeries, PlotPointsKeepTheShapeOfALongLine)
{
    std::vector<ChartPoint> line;
    for (int i = 0; i < 10000; ++i)
        line.push_back({qint64(i) * 1000, double(i % 50), i + 1});
    // The other values run from 0 to 49, so these two are the line's highest and lowest. Index
    // 4321 is row 4322, as rows count from 1.
    line[4321].value = 99;  // a spike
    line[8765].value = -10; // a dip
    const std::vector<ChartPoint> plotted = plotPoints(line, 100);
    EXPECT_LE(plotted.size(), 400u);
    EXPECT_EQ(plotted.front(), line.front());
    EXPECT_EQ(plotted.back(), line.back());
    // Rows were numbered in time order, so rising rows prove rising times.
    EXPECT_TRUE(std::is_sorted(plotted.begin(), plotted.end(),
                               [](const ChartPoint &a, const ChartPoint &b) { return a.row < b.row; }));
    const auto has = [&](int row) {
        return std::any_of(plotted.begin(), plotted.end(),
                           [row](const ChartPoint &p) { return p.row == row; });
    };
    EXPECT_TRUE(has(4322));
    EXPECT_TRUE(has(8766));

    // Exactly 400 points is the largest line that is sure to fit, and it comes back unchanged.
    const std::vector<ChartPoint> few(line.begin(), line.begin() + 400);
    EXPECT_EQ(plotPoints(few, 100), few);
}

TEST(ChartSeries, ScatterMarksOneCellEachAndTheTopLineKeepsItsCells)
{
    // Ten points a cell in a 10 x 10 grid over the ranges, and one point alone far off.
    std::vector<ChartPoint> dense;
    // Column 3, row 4 gets times 300 to 309 and values 4.0 to 4.45, well inside one cell, so all
    // ten points compete for a single mark.
    for (int column = 0; column < 10; ++column)
        for (int row = 0; row < 10; ++row)
            for (int k = 0; k < 10; ++k)
                dense.push_back({column * 100 + k, row + k * 0.05, int(dense.size()) + 1});
    // Time range, value range, columns and rows; the last member starts empty. The grid remembers
    // the cells taken, so calls that share it depend on their order.
    ScatterGrid grid{0, 999, 0, 10, 10, 10, {}};
    const std::vector<ChartPoint> marks = scatterPoints(dense, grid);
    ASSERT_EQ(marks.size(), 100u);
    EXPECT_EQ(marks.front(), dense.front()); // the first of each cell
    // A second line placed after it gets only the cells still free.
    const std::vector<ChartPoint> below{{5, 0.1, 1}, {950, 9.9, 2}};
    // The two points fall in the first and the last cell, both already taken; on a fresh grid the
    // same points give two marks.
    EXPECT_TRUE(scatterPoints(below, grid).empty());
    ScatterGrid fresh{0, 999, 0, 10, 10, 10, {}};
    EXPECT_EQ(scatterPoints(below, fresh).size(), 2u);
    // Values and times outside the ranges land on the edge cells, never outside the grid.
    ScatterGrid edges{0, 999, 0, 10, 10, 10, {}};
    EXPECT_EQ(scatterPoints({{-50, -3, 1}, {5000, 40, 2}}, edges).size(), 2u);
}

// A set drops duplicates, so 60 entries mean that the first 60 lines differ in colour, marker or
// both.
TEST(ChartSeries, StylesStayApartAndTheLargestLinesShowFirst)
{
    std::set<std::pair<QRgb, int>> styles;
    for (size_t i = 0; i < 60; ++i) {
        const ChartSeriesStyle style = chartSeriesStyle(i);
        styles.insert({style.colour.rgb(), int(style.marker)});
    }
    EXPECT_EQ(styles.size(), 60u);

    struct Case
    {
        const char *name;
        std::vector<size_t> sizes;
        size_t limit;
        // One flag for each line in its original place. Sizes 1, 5, 3, 4 with a limit of 2 show
        // the second and the fourth; among equal sizes the earlier line wins.
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"fewer lines than the limit", {3, 1}, 10, {true, true}},
        {"the largest", {1, 5, 3, 4}, 2, {false, true, false, true}},
        {"ties keep the name order", {2, 2, 2}, 2, {true, true, false}},
        {"none", {}, 10, {}},
    };
    for (const Case &c : cases) {
        std::vector<ChartSeries> lines;
        // Only the number of points matters here, so names are empty and the points identical.
        for (const size_t size : c.sizes)
            lines.push_back({QString(), std::vector<ChartPoint>(size, ChartPoint{0, 0, 1})});
        EXPECT_EQ(mostPointsShown(lines, c.limit), c.shown) << c.name;
    }
}
