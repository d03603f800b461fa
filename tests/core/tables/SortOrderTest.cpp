#include "core/tables/SortOrder.h"
#include "core/tables/GridModel.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>

// A failed comparison of two orders names them.
void PrintTo(KeyOrder order, std::ostream *out)
{
    *out << (order == KeyOrder::Equal ? "Equal" : order == KeyOrder::Before ? "Before" : "After");
}

namespace {

std::unique_ptr<GridModel> table(const QList<QStringList> &rows, int columns = 9)
{
    auto grid = std::make_unique<GridModel>(columns);
    for (const QStringList &cells : rows) {
        GridRow row;
        for (const QString &c : cells)
            row.append(c);
        grid->addLine(std::move(row));
    }
    return grid;
}

// A table whose rows carry the cells in `column`, a date unless that is the column (a row without
// one would count as the blank row of an empty table) and their row number in the last column.
std::unique_ptr<GridModel> column(int column, const QStringList &cells)
{
    QList<QStringList> rows;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        QStringList row(9);
        row[0] = QStringLiteral("01.01.2020");
        row[column] = cells[i];
        row[8] = QString::number(i);
        rows << row;
    }
    return table(rows);
}

QStringList cellsInOrder(const GridModel &grid, int col, const std::vector<int> &order, int first = 1)
{
    QStringList out;
    for (int i : order)
        out << grid.cellAt(col, first + i);
    return out;
}

std::vector<int> oracle(const GridModel &grid, int col, int first, int last, bool ascending,
                        QStringView point)
{
    return exchangeSortOrder(
        last - first + 1, [&](int a, int b) { return compareRows(grid, col, first + a, first + b, point); },
        ascending);
}

} // namespace

TEST(CompareRows, RulesOfTheColumns)
{
    struct Case
    {
        int column;
        const char *a, *b;
        KeyOrder expected;
        const char *point = ".";
    };
    const Case cases[] = {
        // Dates are chronological in either layout, mixed layouts included.
        {0, "31.12.2019", "01.01.2020", KeyOrder::Before},
        {0, "2019.12.31", "2020.01.01", KeyOrder::Before},
        {0, "2020.01.01", "31.12.2019", KeyOrder::After},
        {0, "05.08.2020", "2020.08.05", KeyOrder::Equal},
        {0, "1.1.20", "01.01.2020", KeyOrder::After}, // no date of either layout: compared as text
        // Times as text.
        {1, "09:05:00", "10:00:00", KeyOrder::Before},
        {1, "9:05:00", "10:00:00", KeyOrder::After},
        // Whole numbers; a cell that is none makes the pair compare as text.
        {2, "9", "10", KeyOrder::Before},
        {2, "-3", "2", KeyOrder::Before},
        {2, "07", "7", KeyOrder::Equal},
        {2, "9", "10a", KeyOrder::After},
        {2, "2147483648", "3", KeyOrder::Before}, // past 32 bits: text
        {3, "Birch", "Beech", KeyOrder::After},
        {3, "40", "5", KeyOrder::After},
        // Decimals with a point or the locale's separator.
        {4, "2.5", "10.0", KeyOrder::Before},
        {4, "2,5", "10,0", KeyOrder::Before, ","},
        {4, "2,5", "2.5", KeyOrder::Equal, ","},
        {4, "-0.5", "0.0", KeyOrder::Before},
        {4, "10.00 (with processing)", "2.50", KeyOrder::Before},
        {4, "2,5", "10,0", KeyOrder::After, "."}, // a comma that is no separator: text
        // Sensor names as text, by UTF-16 code units: a prefix is the smaller.
        {5, "Planar", "Plan", KeyOrder::After},
        {5, "Б", "Я", KeyOrder::Before},
        {5, "Z", "a", KeyOrder::Before},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<GridModel> gridModel =
            column(c.column, {QString::fromUtf8(c.a), QString::fromUtf8(c.b)});
        const GridModel &grid = *gridModel;
        EXPECT_EQ(compareRows(grid, c.column, 1, 2, QString::fromUtf8(c.point)), c.expected)
            << "column " << c.column << ": " << c.a << " vs " << c.b;
    }
}

TEST(CompareRows, DateTimeNumberKeyForNoColumnAndColumnsPastFive)
{
    const std::unique_ptr<GridModel> gridModel = table({
        {"01.01.2020", "10:00:00", "5"},
        {"2019.12.31", "23:59:59", "9"},
        {"01.01.2020", "10:00:00", "40"},
        {"01.01.2020", "09:00:00", "99"},
    });
    const GridModel &grid = *gridModel;
    for (int col : {-1, 6, 7, 8}) {
        EXPECT_EQ(compareRows(grid, col, 2, 1, u"."), KeyOrder::Before) << col; // 191231... before 200101...
        EXPECT_EQ(compareRows(grid, col, 4, 1, u"."), KeyOrder::Before) << col;
        EXPECT_EQ(compareRows(grid, col, 3, 1, u"."), KeyOrder::Before)
            << col; // the number as text: "40" < "5"
    }
}

TEST(SortOrder, EqualKeysMoveWhenAThirdRowPassesThem)
{
    const std::unique_ptr<GridModel> gridModel = column(2, {"2", "2", "1"});
    const GridModel &grid = *gridModel;
    const std::vector<int> order = sortTableRows(grid, 2, 1, 3, true, u".");
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0})); // 1, 2b, 2a
    EXPECT_EQ(order, oracle(grid, 2, 1, 3, true, u"."));
}

TEST(SortOrder, ColumnExamples)
{
    struct Case
    {
        int column;
        QStringList cells;
        bool ascending;
        QStringList expected;
    };
    const Case cases[] = {
        {4, {"3.0", "2.5", "10.0"}, true, {"2.5", "3.0", "10.0"}},
        {3, {"10.00", "2.50", "3.00 (with processing)"}, true, {"10.00", "2.50", "3.00 (with processing)"}},
        {0, {"01.01.2020", "31.12.2019", "15.06.2019"}, true, {"15.06.2019", "31.12.2019", "01.01.2020"}},
        {0, {"2019.06.15", "2020.01.01", "2019.12.31"}, false, {"2020.01.01", "2019.12.31", "2019.06.15"}},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<GridModel> gridModel = column(c.column, c.cells);
        const GridModel &grid = *gridModel;
        const std::vector<int> order =
            sortTableRows(grid, c.column, 1, int(c.cells.size()), c.ascending, u".");
        EXPECT_EQ(cellsInOrder(grid, c.column, order), c.expected) << c.cells.join(u' ').toStdString();
    }
}

TEST(SortOrder, MixedNumbersAndTexts)
{
    // Consistent: the texts fall between the numbers' groups.
    std::optional<std::vector<int>> ranks = sortRanks(
        {{true, 9, "9"}, {false, 0, "Birch"}, {true, 10, "10"}, {false, 0, "Alder"}, {true, 9, "09"}});
    ASSERT_TRUE(ranks);
    EXPECT_EQ(*ranks, (std::vector<int>{0, 3, 1, 2, 0}));
    // 9 < 10 as numbers, "10" < "5a" < "9" as texts: no order exists.
    EXPECT_FALSE(sortRanks({{true, 9, "9"}, {true, 10, "10"}, {false, 0, "5a"}}));
    // "07" < "5a" < "7" as texts, but 07 equals 7.
    EXPECT_FALSE(sortRanks({{true, 7, "07"}, {true, 7, "7"}, {false, 0, "5a"}}));
}

// The fast order against the plain exchange sort, on random tables full of ties: small alphabets,
// numbers mixed with texts, whole tables and blocks, both directions.
TEST(SortOrder, MatchesTheExchangeSortOnRandomTables)
{
    std::mt19937 random(20261216);
    const QStringList pools[] = {
        {"1", "2", "3"},
        {"9", "10", "11", "x", "Birch", "10a"},
        {"2.5", "10.0", "3", "-0.5", "2,5", "n/a"},
        {"01.01.2020", "31.12.2019", "2020.01.01", "2019.12.31", "1.1.20"},
        {"a", "b", "ab", "B", "Б", ""},
        {"9", "10", "5a"}, // no order: the fallback
    };
    const int columnOf[] = {2, 3, 4, 0, 5, 2};
    for (int round = 0; round < 3000; ++round) {
        const int kind = round % 6;
        const int col = round % 11 == 0 ? -1 : columnOf[kind];
        const int m = 1 + int(random() % 40);
        QList<QStringList> rows;
        for (int i = 0; i < m; ++i) {
            QStringList row(9);
            for (int c = 0; c < 9; ++c) {
                const QStringList &pool = pools[c == columnOf[kind] ? kind : c % 6];
                row[c] = pool[qsizetype(random() % pool.size())];
            }
            rows << row;
        }
        const std::unique_ptr<GridModel> gridModel = table(rows);
        const GridModel &grid = *gridModel;
        const int first = 1 + int(random() % m);
        const int last = first + int(random() % (m - first + 1));
        const bool ascending = random() % 2 == 0;
        ASSERT_EQ(sortTableRows(grid, col, first, last, ascending, u","),
                  oracle(grid, col, first, last, ascending, u","))
            << "round " << round << ", column " << col << ", rows " << first << "-" << last;
    }
}

TEST(SortOrder, ProgressOnlyOnTheSlowPath)
{
    std::vector<int> seen;
    const std::unique_ptr<GridModel> fastModel = column(2, {"3", "1", "2", "1", "5"});
    const GridModel &fast = *fastModel;
    sortTableRows(fast, 2, 1, 5, true, u".", [&](int p) { seen.push_back(p); });
    EXPECT_TRUE(seen.empty());
    const std::unique_ptr<GridModel> slowModel = column(2, {"9", "10", "5a", "1", "2"});
    const GridModel &slow = *slowModel;
    sortTableRows(slow, 2, 1, 5, true, u".", [&](int p) { seen.push_back(p); });
    EXPECT_EQ(seen, (std::vector<int>{0, 25, 50, 75}));
}
