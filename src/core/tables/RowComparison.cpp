/*
 * Turns table cells into sort keys and compares them. The column picks a rule, makeSortCell
 * applies that rule's parser to the cell text, and compareSortCells weighs two finished keys. A
 * parser returns nothing for a cell that does not fit its form, and the cell then takes part by
 * its text alone. Columns outside 0 to 5 use a text key assembled from the date, time and number
 * cells.
 */
#include "core/tables/RowComparison.h"

#include "core/tables/GridModel.h"

#include <QVarLengthArray>

#include <cstdlib>
#include <optional>

#include <limits>
#include <string_view>

namespace {

constexpr int DateColumn = 0;
constexpr int TimeColumn = 1;
constexpr int NumberColumn = 2;

// Only ASCII digits count, which lets parseDecimal narrow them to char without loss.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

// "dd.mm.yyyy" (Russian layout) or "yyyy.mm.dd" (English layout), as yyyymmdd.
std::optional<int> parseDate(QStringView cell)
{
    const qsizetype first = cell.indexOf(u'.');
    const qsizetype second = first < 0 ? -1 : cell.indexOf(u'.', first + 1);
    if (second < 0)
        return std::nullopt;
    const QStringView a = cell.left(first), b = cell.mid(first + 1, second - first - 1),
                      c = cell.mid(second + 1);
    // A third dot lands in c and fails the digit test, as does an empty part.
    if (!allDigits(a) || !allDigits(b) || !allDigits(c) || b.size() > 2)
        return std::nullopt;
    QStringView year, day;
    if (a.size() == 4 && c.size() <= 2) {
        year = a;
        day = c;
    } else if (c.size() == 4 && a.size() <= 2) {
        year = c;
        day = a;
    } else {
        return std::nullopt;
    }
    // Both layouts meet here: 05.03.2024 and 2024.03.05 give 20240305, so comparing the numbers
    // follows the calendar.
    return year.toInt() * 10000 + b.toInt() * 100 + day.toInt();
}

// An optional sign and digits, within the signed 32-bit range.
std::optional<double> parseWhole(QStringView cell)
{
    QStringView digits = cell;
    if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+'))
        digits = digits.mid(1);
    // The cap of ten digits keeps toLongLong from overflowing; 4294967296 still passes here and is
    // refused by the range test below.
    if (!allDigits(digits) || digits.size() > 10)
        return std::nullopt;
    const qint64 value = (cell.front() == u'-' ? -1 : 1) * digits.toLongLong();
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return double(value);
}

// An optional sign, digits, and at most one separator (the point or the locale's) with digits after it.
std::optional<double> parseDecimal(QStringView cell, QStringView decimalPoint)
{
    // Collects the number for strtod with either separator written as a point: 12,5 becomes 12.5
    // when the locale's separator is a comma. A separator needs a digit on both sides, so .5 and
    // 12. are refused.
    QVarLengthArray<char, 32> latin;
    qsizetype at = 0;
    if (at < cell.size() && (cell[at] == u'-' || cell[at] == u'+'))
        latin.append(char(cell[at++].unicode()));
    int digits = 0;
    bool separator = false;
    while (at < cell.size()) {
        if (isDigit(cell[at])) {
            latin.append(char(cell[at++].unicode()));
            ++digits;
        } else if (!separator && digits > 0 && (cell[at] == u'.' || cell.mid(at).startsWith(decimalPoint)) &&
                   !decimalPoint.isEmpty()) {
            at += cell[at] == u'.' ? 1 : decimalPoint.size();
            latin.append('.');
            separator = true;
            if (at == cell.size() || !isDigit(cell[at]))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    latin.append('\0');
    return std::strtod(latin.data(), nullptr);
}

void appendTwoDigits(QString &key, int n)
{
    key += QChar(u'0' + n / 10 % 10);
    key += QChar(u'0' + n % 10);
}

QString dateTimeNumberKey(const GridModel &grid, int row)
{
    const GridRow &cells = grid.row(row);
    // An unreadable date goes into the key as 000000. A date of 20240305 gives 240305, and the
    // fixed two-digit fields let text order follow year, month and day.
    const int date = parseDate(cells.cell(DateColumn)).value_or(0);
    QString key;
    key.reserve(32);
    appendTwoDigits(key, date / 10000 % 100);
    appendTwoDigits(key, date / 100 % 100);
    appendTwoDigits(key, date % 100);
    key += cells.cell(TimeColumn);
    key += cells.cell(NumberColumn);
    return key;
}

} // namespace

SortRule sortRuleOf(int column)
{
    switch (column) {
    case 0: return SortRule::Date;
    case 1: return SortRule::Text;
    case 2:
    case 3: return SortRule::WholeNumber;
    case 4: return SortRule::DecimalNumber;
    case 5: return SortRule::Text;
    default: return SortRule::DateTimeNumber;
    }
}

SortCell makeSortCell(const GridModel &grid, int row, int column, QStringView decimalPoint)
{
    // The heading row and rows past the end give an empty text key without reading the grid.
    if (row < 1 || row >= grid.gridRowCount())
        return {};
    const SortRule rule = sortRuleOf(column);
    // Must be settled before the cell is read by column, since this rule also covers a negative
    // column.
    if (rule == SortRule::DateTimeNumber)
        return {false, 0, dateTimeNumberKey(grid, row)};
    const QStringView cell = grid.row(row).cell(column);
    std::optional<double> number;
    switch (rule) {
    case SortRule::Date: number = parseDate(cell); break;
    case SortRule::WholeNumber: number = parseWhole(cell); break;
    case SortRule::DecimalNumber: number = parseDecimal(cell, decimalPoint); break;
    default: break;
    }
    return {number.has_value(), number.value_or(0), cell.toString()};
}

KeyOrder compareSortCells(const SortCell &a, const SortCell &b)
{
    // Mixing the two comparisons can form a circle: in a whole-number column 9 is before 10 as
    // numbers, while 10 is before 5x and 5x before 9 as texts.
    if (a.isNumber && b.isNumber)
        return a.number < b.number   ? KeyOrder::Before
               : a.number > b.number ? KeyOrder::After
                                     : KeyOrder::Equal;
    const std::u16string_view ta(reinterpret_cast<const char16_t *>(a.text.constData()),
                                 size_t(a.text.size()));
    const std::u16string_view tb(reinterpret_cast<const char16_t *>(b.text.constData()),
                                 size_t(b.text.size()));
    const int c = ta.compare(tb);
    return c < 0 ? KeyOrder::Before : c > 0 ? KeyOrder::After : KeyOrder::Equal;
}

KeyOrder compareRows(const GridModel &grid, int column, int rowA, int rowB, QStringView decimalPoint)
{
    // Both keys are parsed anew on each call, so code making many comparisons saves work by
    // keeping the keys and calling compareSortCells.
    return compareSortCells(makeSortCell(grid, rowA, column, decimalPoint),
                            makeSortCell(grid, rowB, column, decimalPoint));
}
