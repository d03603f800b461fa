#pragma once

#include <QString>
#include <QStringView>

class GridModel;

// How two sort keys stand. No ordering in the std::sort sense: a column's rule can put three cells
// in a circle (see SortOrder.h).
enum class KeyOrder { Equal, Before, After };

// How the cells of a column compare when a table is sorted; the same for both tables.
enum class SortRule { Date, Text, WholeNumber, DecimalNumber, DateTimeNumber };

// The rule of a column; a column below 0 (no column clicked) or past 5 sorts by the
// date-time-number key.
SortRule sortRuleOf(int column);

// What one row brings to a comparison: a number when its cell reads as one under the column's rule,
// and always the text that is compared when either of two cells is no number.
struct SortCell
{
    bool isNumber = false;
    double number = 0;
    QString text;
};

// The key of a table row (1 and on) by a column (below 0: none clicked). decimalPoint is the
// separator a decimal cell may use besides the point.
SortCell makeSortCell(const GridModel &grid, int row, int column, QStringView decimalPoint);

// Whether a comes before or after b or equals it: numbers when both are numbers, otherwise their
// texts by UTF-16 code units.
KeyOrder compareSortCells(const SortCell &a, const SortCell &b);

// The comparison of two rows (1 and on) by a column: Before when row A's key is less, After when
// greater, Equal when equal.
KeyOrder compareRows(const GridModel &grid, int column, int rowA, int rowB, QStringView decimalPoint);
