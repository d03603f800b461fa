/*
 * Follows a report request through the steps of the report command: the check that a report can be
 * made, the question about a selected block, the input for the measurement report, and the status
 * text. The fixture holds a request that is ready to print, and each test changes just the fields
 * it is about. Row comments are tested with real files in a temporary folder, first through the
 * lookup alone and then through the values of the report.
 */
#include "ReportTestSupport.h"

#include "support/ScriptedPrompts.h"
#include "support/StoredRecords.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/lang/LangIndex.h"
#include "core/report/PrepareReport.h"
#include "core/report/ReportCommand.h"
#include "core/tables/CommentBlock.h"
#include "core/tables/TableRows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The request points at the fixture's own grids, so they live as long as it does. The row counts
// differ, 10 against 4, which makes a mix-up of the two tables visible.
struct ReportCommandTest : ::testing::Test
{
    ReportCommandTest()
    {
        ensureGuiApplication();
        fillGrid(gridW, 10);
        fillGrid(gridGrad, 4);
        request.page = PageW;
        request.captionW = QStringLiteral("Измерения влажности");
        request.captionGrad = QStringLiteral("Режим градуировки");
        request.projectFile = QStringLiteral("/somewhere/Test.hygo");
        request.gridW = &gridW;
        request.gridGrad = &gridGrad;
        // Four times -1 stands for no selection.
        request.selection = {-1, -1, -1, -1};
        request.lang = LangRussian;
    }

    GridModel gridW{ColumnsW};
    GridModel gridGrad{ColumnsGrad};
    ReportRequest request;
    ScriptedPrompts prompts;
};

TEST_F(ReportCommandTest, preconditionsInTheirOrder)
{
    GridModel empty(ColumnsGrad);
    struct Case
    {
        const char *name;
        qint32 page;
        bool project;
        const GridModel *grad;
        quint8 lang;
        const char *expected;
    };
    // Where several things are wrong, the first check decides: page, then project, then records.
    // "description page" also lacks a project and "no project" also has an empty grid, yet each
    // gets only the earlier message. The captions come from the request, so they stay Russian
    // inside an English message.
    const Case cases[] = {
        {"description page", PageComment, false, &gridGrad, LangRussian,
         "Выберите страницу \"Измерения влажности\" или \"Режим градуировки\""},
        {"description page, English", PageComment, true, &gridGrad, LangEnglish,
         "Select page \"Измерения влажности\" or \"Режим градуировки\""},
        {"no project", PageGrad, false, &empty, LangRussian,
         "Откройте проект или считайте данные из прибора"},
        {"no records", PageGrad, true, &empty, LangEnglish, "No data to report"},
        {"ready", PageGrad, true, &gridGrad, LangRussian, ""},
    };
    for (const Case &c : cases) {
        request.page = c.page;
        // An empty file name means that no project is open.
        request.projectFile = c.project ? QStringLiteral("/p/Test.hygo") : QString();
        request.gridGrad = c.grad;
        request.lang = c.lang;
        // An empty text means that the report can be made.
        EXPECT_EQ(reportPreconditionText(request), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST_F(ReportCommandTest, aBlockIsPrintedOnlyWhenTheUserSaysSo)
{
    struct Case
    {
        const char *name;
        GridRect selection;
        std::optional<Prompts::Button> answer;
        int firstRow;
        int rowCount;
    };
    // The second and fourth numbers of a selection are its first and last row, counted from 1.
    // Rows 3 to 5 give 5 - 3 + 1 = 3 rows. Rows 9 to 40 are cut at the grid's 10 rows, which
    // leaves 2. A single selected row is no block, so the whole table is printed without a
    // question.
    const Case cases[] = {
        {"no selection", {-1, -1, -1, -1}, std::nullopt, 1, 10},
        {"one row", {0, 4, 3, 4}, std::nullopt, 1, 10},
        {"block, Yes", {0, 3, 8, 5}, Prompts::Button::Yes, 3, 3},
        {"block, No", {0, 3, 8, 5}, Prompts::Button::No, 1, 10},
        {"block past the end, Yes", {0, 9, 8, 40}, Prompts::Button::Yes, 9, 2},
    };
    for (const Case &c : cases) {
        ScriptedPrompts script;
        // An answer is scripted only for the cases in which the question has to come.
        if (c.answer)
            script.expect(QStringLiteral("Сформировать отчет по выделенному блоку?"), *c.answer);
        request.selection = c.selection;
        const ReportRange range = askReportRange(request, script, QStringLiteral("HYGO"));
        EXPECT_EQ(range.firstRow, c.firstRow) << c.name;
        EXPECT_EQ(range.rowCount, c.rowCount) << c.name;
        if (c.answer) {
            ASSERT_EQ(script.asked.size(), 1);
            EXPECT_EQ(script.asked.front().icon, Prompts::Icon::Question);
            EXPECT_EQ(script.asked.front().caption, QStringLiteral("HYGO"));
        }
    }
}

TEST_F(ReportCommandTest, aBlockPrintsExactlyItsRows)
{
    // A range is a first row and a count, so this one covers rows 3, 4 and 5.
    const MeasurementReportInput input = reportInputFor(request, ReportRange{3, 3});
    const PreparedReport report =
        prepareReport(measurementReportDefinition(input), measurementReportValues(input));
    QStringList firstCells;
    // Picks the first column by the end of its text: "r3c0" matches, while the heading "H0" and a
    // cell such as "r3c10" do not.
    for (const PreparedCell &cell : report.pages.front().cells)
        if (cell.text().endsWith(QStringLiteral("c0")))
            firstCells.append(cell.text());
    EXPECT_EQ(firstCells, (QStringList{"r3c0", "r4c0", "r5c0"}));
}

TEST_F(ReportCommandTest, statusNamesTheProjectAndTheTab)
{
    // The project is named by its file name without folder and extension.
    EXPECT_EQ(reportStatusText(request),
              QString::fromUtf8("Сформирован отчет по проекту \"Test\". Вкладка \"Измерения влажности\""));
    request.page = PageGrad;
    request.lang = LangEnglish;
    EXPECT_EQ(reportStatusText(request),
              QString::fromUtf8("Report made of project \"Test\". Tab \"Режим градуировки\""));
    // A project saved without the extension keeps its whole name.
    request.projectFile = QStringLiteral("/p/site");
    EXPECT_EQ(reportStatusText(request),
              QString::fromUtf8("Report made of project \"site\". Tab \"Режим градуировки\""));
}

TEST_F(ReportCommandTest, commentColumnShowsEachRecordsComment)
{
    const QList<MeterRecord> records{TestRecord(1).date(20, 8, 5).record(),
                                     TestRecord(2).date(20, 8, 6).record(),
                                     TestRecord(3).date(20, 8, 7).record()};
    QTemporaryDir dir;
    const WorkingFiles files{dir.filePath("TmpComment.arch"), dir.filePath("TmpArchW.arch"),
                             dir.filePath("TmpArchGrad.arch")};
    ASSERT_TRUE(writeFile(files.archiveW, storedRecords(records)));
    // The comment is stored under the key made from the second record, not under a row number. The
    // lookup has to find its way from the row to that record in the archive and then to the
    // comment.
    ASSERT_TRUE(CommentBlock::storeComment(files.comment, CommentBlock::SectionW, makeRecordKey(records[1]),
                                           QStringLiteral("wet corner\nrecheck")));
    // Made after both files are written. It counts rows from 0, so 1 is the second record.
    const std::function<QString(int)> lookup = rowCommentLookup(files, ProjectTable::W);
    EXPECT_EQ(lookup(0), QString());
    EXPECT_EQ(lookup(1), QStringLiteral("wet corner\nrecheck"));
    EXPECT_EQ(lookup(3), QString()); // past the file
    // The archive of the other table was never written, and a lookup on it gives an empty text
    // instead of failing.
    EXPECT_EQ(rowCommentLookup(files, ProjectTable::Grad)(1), QString());

    // Through the report: "[Ci]" of the second printed row.
    GridModel grid(ColumnsW);
    fillGrid(grid, 3);
    // Three rows to match the three stored records. The request now points at this local grid,
    // which lasts until the test ends.
    request.gridW = &grid;
    request.addComments = true;
    request.files = files;
    const MeasurementReportInput input = reportInputFor(request, ReportRange{2, 1});
    // Record 0 of the report is the first row of the range. The range starts at row 2, which is
    // index 1 in the archive, the record with the comment.
    EXPECT_EQ(measurementReportValues(input)(QStringLiteral("Ci"), 0), QStringLiteral("wet corner\nrecheck"));
}

} // namespace
