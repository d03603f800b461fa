/*
 * Takes the print command from the state of the front end to the input of the report, and words
 * its messages. The caller first needs an empty reportPreconditionText, then gets the rows from
 * askReportRange and passes them to reportInputFor; reportStatusText serves once the report is
 * made. The precondition matters because the grid is null on a page without a table, and the
 * report code reads the grid without checking it.
 */
#include "core/report/ReportCommand.h"

#include "core/lang/TextPair.h"
#include "core/project/ApplicationTitle.h"
#include "core/tables/CommentBlock.h"
#include "core/tables/GridModel.h"
#include "core/text/IniFile.h"

#include <memory>

namespace {

const TextPair SelectPageText{"Выберите страницу \"%1\" или \"%2\"", "Select page \"%1\" or \"%2\""};
const TextPair NoProjectText{"Откройте проект или считайте данные из прибора",
                             "Open a project or read the data from the device"};
const TextPair NoDataText{"Нет данных для отчета", "No data to report"};
const TextPair BlockQuestion{"Сформировать отчет по выделенному блоку?\n(\"Нет\" - по всему архиву)",
                             "Make the report of the selected block?\n(\"No\" - of the whole archive)"};
const TextPair StatusText{"Сформирован отчет по проекту \"%1\". Вкладка \"%2\"",
                          "Report made of project \"%1\". Tab \"%2\""};

const GridModel *printedGrid(const ReportRequest &r)
{
    return r.page == PageW ? r.gridW : r.page == PageGrad ? r.gridGrad : nullptr;
}

} // namespace

QString reportPreconditionText(const ReportRequest &request)
{
    const GridModel *grid = printedGrid(request);
    if (!grid)
        return SelectPageText[request.lang].arg(request.captionW, request.captionGrad);
    // The checks run from the outside in: the page comes first because the row count needs its
    // grid, and a missing project is named before missing data.
    if (request.projectFile.isEmpty())
        return NoProjectText[request.lang];
    if (grid->recordRows() == 0)
        return NoDataText[request.lang];
    return {};
}

ReportRange askReportRange(const ReportRequest &request, Prompts &prompts, const QString &caption)
{
    const GridModel *grid = printedGrid(request);
    const ReportRange whole{1, grid ? grid->recordRows() : 0};
    const GridRect &s = request.selection;
    // A selection within a single row counts as no block, so the whole table is taken without a
    // question.
    if (s.Top == s.Bottom)
        return whole;
    Prompts::Message question;
    question.caption = caption;
    question.text = BlockQuestion[request.lang];
    question.icon = Prompts::Icon::Question;
    question.buttons = {Prompts::Button::Yes, Prompts::Button::No};
    question.preset = Prompts::Button::Yes;
    if (prompts.ask(question) != Prompts::Button::Yes)
        return whole;
    // A selection reaching past the records (or before them) prints only the records it covers.
    const int top = std::max(std::min(s.Top, s.Bottom), 1);
    const int bottom = std::min(std::max(s.Top, s.Bottom), whole.rowCount);
    // The ends may come in either order. In a table of 10 records, rows 8 to 15 give firstRow 8
    // and rowCount 3, while rows 12 to 15 cover no record and fall back to the whole table.
    return bottom >= top ? ReportRange{top, bottom - top + 1} : whole;
}

std::function<QString(int)> rowCommentLookup(const WorkingFiles &files, ProjectTable table)
{
    // Copies of the returned function share this one IniFile, which lives as long as the last of
    // them. The working file names are captured by value, so the function does not depend on the
    // request.
    auto block = std::make_shared<IniFile>(files.comment);
    const QString archive = table == ProjectTable::W ? files.archiveW : files.archiveGrad;
    const char *section = table == ProjectTable::W ? CommentBlock::SectionW : CommentBlock::SectionGrad;
    return [files, block, archive, section](int index) {
        // A record without a key has an empty comment, and the block is not read for it.
        const QString key = recordKey(files, archive, index);
        return key.isEmpty() ? QString()
                             : CommentBlock::decodeComment(block->readString(section, key.toLatin1()));
    };
}

MeasurementReportInput reportInputFor(const ReportRequest &request, const ReportRange &range)
{
    MeasurementReportInput input;
    input.table = request.page == PageGrad ? ProjectTable::Grad : ProjectTable::W;
    input.grid = printedGrid(request);
    input.firstRow = range.firstRow;
    input.rowCount = range.rowCount;
    input.screenWidths = request.screenWidths;
    input.addProjComment = request.addProjComment;
    input.addComments = request.addComments;
    input.autoWidth = request.autoWidth;
    input.projectComment = request.projectComment;
    // Without a language lookup the title text and comment heading stay empty.
    const auto message = [&](const char *key) {
        return request.langMessage ? request.langMessage(QString::fromLatin1(key)) : QString();
    };
    input.titleKeyText = message(input.table == ProjectTable::W ? "ReportTitleW" : "ReportTitleGrad");
    input.commentHeading = message("Comment");
    input.now = request.now;
    input.lang = request.lang;
    // Without comments the lookup stays unset, which measurementReportValues checks before calling
    // it.
    if (request.addComments)
        input.rowComment = rowCommentLookup(request.files, input.table);
    return input;
}

QString reportStatusText(const ReportRequest &request)
{
    // Both texts go in with one arg call, so a "%2" within a project name is not replaced by the
    // caption.
    return StatusText[request.lang].arg(projectDisplayName(request.projectFile),
                                        request.page == PageGrad ? request.captionGrad : request.captionW);
}
