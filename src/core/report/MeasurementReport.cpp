/*
 * Builds the definition of a printed table from a grid: it picks the columns, measures base and
 * minimum widths, fits them to the page and lays out title, heading, data row and footer. The data
 * cells hold only bracketed names, and measurementReportValues supplies the text behind each name
 * for each record, so the names used in both places must agree. The width lists keep the order of
 * the column list, with the comment column, if there is one, at the end.
 */
#include "core/report/MeasurementReport.h"

#include "core/lang/LangIndex.h"
#include "core/report/PrepareReport.h"
#include "core/report/ReportTypeface.h"
#include "core/report/TextBreak.h"
#include "core/tables/GridModel.h"
#include "core/tables/TableRows.h"

#include <cmath>
#include <numeric>

namespace {

constexpr int MinBaseWidth = 20;
constexpr double BandHeight = 20;
constexpr double TitleHeight = 30;

// Heading cells pass hasFields as false, so brackets in a heading print as they stand; data cells
// pass true to have their names resolved.
ReportTextCell tableCell(double left, double width, const QString &text, bool bold, bool hasFields)
{
    ReportTextCell cell;
    cell.left = left;
    cell.width = width;
    cell.height = BandHeight;
    cell.text = text;
    cell.hasFields = hasFields;
    // The size and the bold flag must match the faces measured in baseColumnWidths and
    // minimumColumnWidths, or the widths would not suit the printed text.
    cell.fontSize = 10;
    cell.bold = bold;
    cell.frame = true;
    cell.align = Qt::AlignHCenter | Qt::AlignVCenter;
    cell.wordWrap = true;
    cell.grow = CellGrow::ToTallest;
    return cell;
}

} // namespace

QList<int> printedColumns(const GridModel &grid, ProjectTable table)
{
    const int count = grid.columnCount();
    int printed = count;
    // Row 0 is the heading, so the search starts at row 1 and stops at the first text found. With
    // 8 columns and nothing in columns 6 and 7, columns 0 to 5 are printed.
    if (table == ProjectTable::W && count >= 2) {
        bool filled = false;
        for (int row = 1; row < grid.gridRowCount() && !filled; ++row)
            filled = !grid.cellAt(count - 2, row).isEmpty() || !grid.cellAt(count - 1, row).isEmpty();
        if (!filled)
            printed = count - 2;
    }
    QList<int> columns(printed);
    std::iota(columns.begin(), columns.end(), 0);
    return columns;
}

QList<int> baseColumnWidths(const MeasurementReportInput &input, const QList<int> &columns)
{
    QList<int> widths;
    if (input.autoWidth) {
        ReportTypeface typeface;
        const ReportMetrics &bold = typeface.metrics(10, true);
        const ReportMetrics &regular = typeface.metrics(10, false);
        for (const int column : columns) {
            double widest = bold.width(input.grid->cellAt(column, 0));
            for (int r = 0; r < input.rowCount; ++r)
                widest = std::max(widest, regular.width(input.grid->cellAt(column, input.firstRow + r)));
            // Rounded up so that the text is not cut short: a widest text of 41.3 needs 45.3 with
            // padding and gets 46, while one of 10 needs 14 and is raised to 20.
            widths.append(std::max(int(std::ceil(widest + 2 * CellGapX)), MinBaseWidth));
        }
    } else {
        // A column without a screen width reads as 0 and so gets the minimum.
        for (const int column : columns)
            widths.append(std::max(input.screenWidths.value(column), MinBaseWidth));
    }
    // The sum is taken before the comment column is added: widths of 60, 90 and 30 give it 60.
    if (input.addComments)
        widths.append(std::accumulate(widths.begin(), widths.end(), 0) / 3);
    return widths;
}

QList<int> minimumColumnWidths(const MeasurementReportInput &input, const QList<int> &columns)
{
    ReportTypeface typeface;
    const ReportMetrics &bold = typeface.metrics(10, true);
    const ReportMetrics &regular = typeface.metrics(10, false);
    // The extra unit lets a cell holding just its widest word pass the layout's first test, which
    // wants one unit to spare. A word of 30.2 gives 36, which leaves 32 inside the padding, and
    // 30.2 is within 31.
    const auto padded = [](double width) { return int(std::ceil(width + 2 * CellGapX)) + 1; };
    QList<int> widths;
    for (const int column : columns) {
        double widest = widestWord(input.grid->cellAt(column, 0), bold);
        for (int r = 0; r < input.rowCount; ++r)
            widest = std::max(widest, widestWord(input.grid->cellAt(column, input.firstRow + r), regular));
        widths.append(padded(widest));
    }
    if (input.addComments)
        widths.append(padded(widestWord(input.commentHeading, bold)));
    return widths;
}

// Both lists must have the same length and order. For base widths of 100, 100 and 100, minimums of
// 20, 20 and 90 and a room of 210, the first round gives 70 each; the third column is then held at
// 90 and the others share 120, which gives 60, 60 and 90.
std::optional<QList<int>> fitColumnWidths(const QList<int> &baseWidths, const QList<int> &minimumWidths,
                                          int room)
{
    const qint64 least = std::accumulate(minimumWidths.begin(), minimumWidths.end(), qint64(0));
    if (least > room)
        return std::nullopt;
    // Columns held at their minimum, found one round at a time: each round the others share what
    // is left in proportion, and any that falls below its minimum is held there.
    QList<bool> held(baseWidths.size(), false);
    // Each further round holds at least one more column, so the loop ends.
    for (;;) {
        qint64 left = room;
        QList<int> free;
        for (qsizetype i = 0; i < baseWidths.size(); ++i) {
            if (held[i])
                left -= minimumWidths[i];
            else
                free.append(baseWidths[i]);
        }
        const QList<int> shared = scaleColumnWidths(free, int(left));
        QList<int> widths;
        bool changed = false;
        for (qsizetype i = 0, f = 0; i < baseWidths.size(); ++i) {
            if (held[i]) {
                widths.append(minimumWidths[i]);
                continue;
            }
            // f counts only the free columns, because shared has no entries for the held ones.
            const int width = shared[f++];
            if (width < minimumWidths[i]) {
                held[i] = true;
                changed = true;
            }
            widths.append(width);
        }
        // A round that held a new column has a width below its minimum in the list, so that list
        // is dropped and the shares are worked out again.
        if (!changed)
            return widths;
    }
}

QList<int> scaleColumnWidths(const QList<int> &baseWidths, int room)
{
    const qint64 sum = std::accumulate(baseWidths.begin(), baseWidths.end(), qint64(0));
    QList<int> widths;
    // The product is taken in 64 bits so that it cannot overflow. Three bases of 50 in a room of
    // 100 become 33 each, leaving one unit unused; a sum of 0 gives zeros instead of a division by
    // zero.
    for (const int base : baseWidths)
        widths.append(sum > 0 ? int(qint64(base) * room / sum) : 0);
    return widths;
}

int reportColumnRoom(const ReportDefinition &definition)
{
    return int(std::floor(definition.printableWidth() - 100));
}

QString reportTitleText(const MeasurementReportInput &input)
{
    // English puts the year first and keeps two digits for the day; the other form drops a leading
    // zero from the day, and both drop it from the hour.
    const QString format =
        input.lang == LangEnglish ? QStringLiteral("yyyy.MM.dd, H:mm") : QStringLiteral("d.MM.yyyy, H:mm");
    QString title = input.titleKeyText + QLatin1Char(' ') + input.now.toString(format);
    if (input.addProjComment)
        title += QLatin1Char('\n') + input.projectComment + QStringLiteral("\n\n");
    return title;
}

ReportDefinition measurementReportDefinition(const MeasurementReportInput &input)
{
    ReportDefinition d;
    d.recordCount = input.rowCount;
    const QList<int> columns = printedColumns(*input.grid, input.table);
    const QList<int> base = baseColumnWidths(input, columns);
    const QList<int> minimum = minimumColumnWidths(input, columns);
    std::optional<QList<int>> fitted = fitColumnWidths(base, minimum, reportColumnRoom(d));
    if (!fitted) {
        // Turning the page changes the printable width, so the room is worked out again for the
        // second attempt.
        d.paperMm.transpose();
        fitted = fitColumnWidths(base, minimum, reportColumnRoom(d));
    }
    // Not even a landscape page holds every word: the words that do not fit get a smaller face.
    const QList<int> widths = fitted ? *fitted : scaleColumnWidths(minimum, reportColumnRoom(d));

    // The title comes after the choice of orientation because its cell spans the printable width.
    ReportBand title{TitleHeight, true, {}};
    ReportTextCell titleCell;
    titleCell.width = d.printableWidth();
    titleCell.height = TitleHeight;
    titleCell.text = reportTitleText(input);
    titleCell.fontSize = 14;
    titleCell.bold = true;
    titleCell.align = Qt::AlignHCenter | Qt::AlignTop;
    titleCell.wordWrap = true;
    titleCell.grow = CellGrow::ToText;
    title.cells.append(titleCell);
    d.title = title;

    ReportBand header{BandHeight, true, {}};
    ReportBand data{BandHeight, true, {}};
    double left = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        // With comments on, widths has one entry more than columns, and that last one is the
        // comment column.
        const bool comment = i >= columns.size();
        header.cells.append(tableCell(left, widths[i],
                                      comment ? input.commentHeading : input.grid->cellAt(columns[i], 0),
                                      true, false));
        data.cells.append(tableCell(left, widths[i],
                                    comment ? QStringLiteral("[Ci]") : QStringLiteral("[%1]").arg(columns[i]),
                                    false, true));
        left += widths[i];
    }
    d.pageHeader = header;
    d.data = data;

    // The footer cell is as wide as all columns together, which centres the page number under the
    // table rather than on the page.
    ReportBand footer{BandHeight, false, {}};
    ReportTextCell page;
    page.width = left;
    page.height = BandHeight;
    page.text = QStringLiteral("[Page#] / [TotalPages#]");
    page.hasFields = true;
    page.bold = true;
    page.align = Qt::AlignHCenter | Qt::AlignVCenter;
    footer.cells.append(page);
    d.pageFooter = footer;
    return d;
}

ReportValue measurementReportValues(const MeasurementReportInput &input)
{
    // The callback holds its own copy of the input, but the grid in it is still a pointer and must
    // outlive the callback.
    return [input](const QString &name, int record) -> std::optional<QString> {
        // isDigit also accepts digits of other scripts, so the range check keeps names to "0" to
        // "9".
        if (name.size() == 1 && name[0].isDigit() && name[0].unicode() < 128)
            return input.grid->cellAt(name[0].digitValue(), input.firstRow + record);
        // Table rows count from 1 but comment indexes from 0: with firstRow 5, record 2 is row 7
        // and index 6.
        if (name == QLatin1String("Ci"))
            return input.rowComment ? input.rowComment(input.firstRow + record - 1) : QString();
        return std::nullopt;
    };
}
