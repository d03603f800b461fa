/*
 * Lays out small one-column reports with prepareReport and checks line breaks, row heights, page
 * breaks and the page numbers in the footer. A test fills `records`, takes a definition from
 * oneColumn() and hands it to prepare(), which answers the field [v] from `records`. Expected
 * positions are worked out from the paper size and margins of the definition. resolveNames, which
 * fills bracketed names into a text, is tested on its own.
 */
#include "ReportTestSupport.h"

#include "core/report/PrepareReport.h"

#include <gtest/gtest.h>

namespace {

// A report of one framed, stretching column whose record texts the test gives.
struct PrepareReportTest : ::testing::Test
{
    PrepareReportTest() { ensureGuiApplication(); }

    QStringList records;

    // Call it after filling `records`: recordCount is the size of the list at that moment, so rows
    // appended later are not counted.
    ReportDefinition oneColumn(double width = 200)
    {
        ReportDefinition d;
        ReportTextCell cell;
        cell.width = width;
        cell.height = 20;
        cell.text = QStringLiteral("[v]");
        cell.hasFields = true;
        cell.wordWrap = true;
        cell.frame = true;
        cell.grow = CellGrow::ToTallest;
        d.data = ReportBand{20, true, {cell}};
        ReportTextCell footer = cell;
        footer.text = QStringLiteral("[Page#] of [TotalPages#]");
        // The footer keeps its height of 20 units, which footerTop() counts on.
        footer.grow = CellGrow::None;
        d.pageFooter = ReportBand{20, false, {footer}};
        d.recordCount = int(records.size());
        return d;
    }

    PreparedReport prepare(const ReportDefinition &d)
    {
        // Names other than v get no value here, so prepareReport itself has to fill [Page#] and
        // [TotalPages#] in the footer.
        return prepareReport(d, [this](const QString &name, int record) -> std::optional<QString> {
            if (name == QLatin1String("v"))
                return records.value(record);
            return std::nullopt;
        });
    }

    static double footerTop(const ReportDefinition &d)
    {
        // The footer stands on the bottom margin, so its top edge is also the limit that data rows
        // must not cross.
        return d.paperMm.height() * ReportUnitsPerMm - d.marginsMm.bottom() * ReportUnitsPerMm - 20;
    }
};

TEST_F(PrepareReportTest, resolvesNames)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    // An unknown name such as [b] gives an empty text, as do empty brackets, while a bracket that
    // is never closed stays as written.
    const Case cases[] = {
        {"plain", "plain"}, {"[a] and [b]", "A and "}, {"[unclosed", "[unclosed"}, {"x[a]y[a]z", "xAyAz"},
        {"[]", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resolveNames(QString::fromLatin1(c.text),
                               [](const QString &name) -> std::optional<QString> {
                                   if (name == QLatin1String("a"))
                                       return QStringLiteral("A");
                                   return std::nullopt;
                               }),
                  QString::fromLatin1(c.expected))
            << c.text;
}

TEST_F(PrepareReportTest, longTextWrapsAndTheRowGrows)
{
    records = {QStringLiteral("short"),
               QStringLiteral("a text of many words that cannot fit in one line of a narrow cell"),
               QStringLiteral("two\r\nlines")};
    const PreparedReport report = prepare(oneColumn(80));
    const QList<PreparedCell> &cells = report.pages.front().cells;
    // Three data rows, then the footer as the last cell of the page.
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[0].lines, QStringList{"short"});
    EXPECT_EQ(cells[0].rect.height(), 20);
    EXPECT_GT(cells[1].lines.size(), 3);
    // The wrapped lines put together give the record back, so wrapping may neither lose nor repeat
    // a word.
    EXPECT_EQ(cells[1].text(), records[1]);
    EXPECT_GT(cells[1].rect.height(), 3 * cells[1].lineHeight);
    // A carriage return with a line feed counts as one break and leaves no stray character in the
    // lines.
    EXPECT_EQ(cells[2].lines, (QStringList{"two", "lines"}));
    // Rows follow each other without gaps.
    EXPECT_DOUBLE_EQ(cells[1].rect.top(), cells[0].rect.bottom());
    EXPECT_DOUBLE_EQ(cells[2].rect.top(), cells[1].rect.bottom());
}

TEST_F(PrepareReportTest, aRowThatDoesNotFitStartsTheNextPage)
{
    // Enough one-line rows to come close to the footer, then a tall one.
    const ReportDefinition probe = oneColumn();
    const double room = footerTop(probe) - probe.marginsMm.top() * ReportUnitsPerMm;
    // One row fewer than would fit, which leaves from 20 to just under 40 units free. With a room
    // of 1047, 52 rows would fit, 51 are added, and 27 units remain: too little for the five-line
    // row.
    const int fitting = int(room / 20) - 1;
    for (int i = 0; i < fitting; ++i)
        records.append(QString::number(i));
    records.append(QStringLiteral("1\n2\n3\n4\n5"));
    // The definition is built anew because `probe` was made while `records` was empty and so has a
    // recordCount of 0.
    const PreparedReport report = prepare(oneColumn());
    ASSERT_EQ(report.pages.size(), 2);
    EXPECT_EQ(report.pages[0].cells.size(), fitting + 1); // the rows and the footer
    EXPECT_EQ(report.pages[1].cells.front().lines.size(), 5);
    EXPECT_DOUBLE_EQ(report.pages[1].cells.front().rect.top(), probe.marginsMm.top() * ReportUnitsPerMm);
    // The first page already shows the total, which is known only once the last row has been
    // placed.
    EXPECT_EQ(report.pages[0].cells.back().text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(report.pages[1].cells.back().text(), QStringLiteral("2 of 2"));
}

TEST_F(PrepareReportTest, aRowTallerThanAPageContinuesOnTheNextPages)
{
    QStringList tall;
    for (int i = 1; i <= 200; ++i)
        tall.append(QStringLiteral("line %1").arg(i));
    records = {QStringLiteral("before"), tall.join(u'\n'), QStringLiteral("after")};
    const ReportDefinition d = oneColumn();
    const PreparedReport report = prepare(d);
    ASSERT_GE(report.pages.size(), 3);
    QStringList printed;
    for (const PreparedPage &page : report.pages) {
        for (const PreparedCell &cell : page.cells) {
            // Tells data cells from footers by position, so that `printed` gathers the lines of
            // the rows alone.
            if (cell.rect.top() < footerTop(d)) {
                EXPECT_LE(cell.rect.bottom(), footerTop(d) + 0.01);
                printed.append(cell.lines);
            }
        }
    }
    // Comparing the whole list shows that no line is lost, repeated or moved where the tall row is
    // split between pages.
    EXPECT_EQ(printed, QStringList{"before"} + tall + QStringList{"after"});
    // The row starts right below the one before, on the first page: it would not fit on any page.
    EXPECT_EQ(report.pages[0].cells[1].lines.front(), QStringLiteral("line 1"));
    EXPECT_DOUBLE_EQ(report.pages[0].cells[1].rect.top(), report.pages[0].cells[0].rect.bottom());
    // The single argument replaces both %1 marks, so four pages would give "4 of 4".
    EXPECT_EQ(report.pages.back().cells.back().text(), QStringLiteral("%1 of %1").arg(report.pages.size()));
}

TEST_F(PrepareReportTest, anEmptyReportIsOnePageWithItsFooter)
{
    // With no records the page is still made, and its footer counts it as the total.
    const PreparedReport report = prepare(oneColumn());
    ASSERT_EQ(report.pages.size(), 1);
    ASSERT_EQ(report.pages.front().cells.size(), 1);
    EXPECT_EQ(report.pages.front().cells.front().text(), QStringLiteral("1 of 1"));
}

} // namespace
