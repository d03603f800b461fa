#include "CliReport.h"

#include "CommandArguments.h"
#include "HeadlessSession.h"

#include "core/app/MainSettings.h"
#include "core/app/ProgramFolder.h"
#include "core/app/Settings.h"
#include "core/app/WidthShares.h"
#include "core/report/PrepareReport.h"
#include "core/report/ReportCommand.h"
#include "core/report/ReportExport.h"
#include "core/tables/CommentBlock.h"
#include "core/tables/GridHeadings.h"
#include "core/tables/TableRows.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "hygo-cli report: %s\n", qPrintable(text));
    return 1;
}

// The on-screen widths of a table's columns as the main window would lay them out from the stored
// shares, at the stored window width (the table fills the window's width).
QList<int> screenWidths(const Settings &settings, ProjectTable table, int columns)
{
    const QByteArray prefix = table == ProjectTable::W ? "WidthStringGridW_" : "WidthStringGridGrad_";
    const int clientWidth = settings.ReadInteger("FormMain", "Width", 500);
    return ColumnWidths(ReadWidthShares(settings, prefix, columns), UsableWidth(clientWidth, columns));
}

} // namespace

int RunReport(CommandLine &line)
{
    const QString out = line.value("out");
    const std::optional<ReportFormat> format = ReportFormatOf(out);
    const std::optional<ProjectArguments> given = ParseProjectArguments(
        line, {.beforeTable = [&] {
            return line.require(!out.isEmpty(), QStringLiteral("no report file (--out)")) &&
                   line.require(
                       format.has_value(),
                       QStringLiteral("unknown report format of '%1': FILE ends in .pdf, .bmp, .jpg, "
                                      ".gif, .txt or .%2")
                           .arg(out, QString::fromLatin1(ReportFileSuffix)));
        }});
    if (!given)
        return 2;
    const std::optional<RowRange> &rows = given->rows;

    HeadlessSession session;
    if (!session.open(given->project))
        return 1;
    HeadlessView &view = session.view();
    const auto message = [&view](const QString &key) { return view.GetLangMessage(key); };
    SetGridHeadings(view.StringGridW, view.StringGridGrad, message);
    const ProjectTable table = given->table;
    const Settings settings(ChooseProgramFolder(QCoreApplication::applicationDirPath()) +
                            QStringLiteral("/Hygo.ini"));

    ReportRequest request;
    request.page = table == ProjectTable::W ? PageW : PageGrad;
    request.captionW = view.GetLangMessage(QStringLiteral("TabW"));
    request.captionGrad = view.GetLangMessage(QStringLiteral("TabGrad"));
    request.projectFile = session.store().ProjectFile();
    request.gridW = &view.StringGridW;
    request.gridGrad = &view.StringGridGrad;
    const GridModel &grid = table == ProjectTable::W ? view.StringGridW : view.StringGridGrad;
    request.screenWidths = screenWidths(settings, table, grid.columnCount());
    request.addProjComment = line.isSet("project-comment");
    request.addComments = line.isSet("comments");
    request.autoWidth = settings.ReadSwitch("Config", KeyReportAutoWidth, false);
    request.files = session.store().workingFiles();
    request.projectComment = CommentBlock::Load(request.files.comment, CommentBlock::NoteSection,
                                                QString::fromLatin1(CommentBlock::NoteKey));
    request.now = QDateTime::currentDateTime();
    request.lang = given->lang;
    request.langMessage = message;
    if (const QString refused = ReportPreconditionText(request); !refused.isEmpty())
        return fail(refused);

    ReportRange range{1, grid.recordRows()};
    if (rows) {
        if (rows->first > range.rowCount)
            return fail(QStringLiteral("the table has %1 rows").arg(range.rowCount));
        range = {rows->first, std::min(rows->last, range.rowCount) - rows->first + 1};
    }
    const MeasurementReportInput input = ReportInputFor(request, range);
    const PreparedReport report =
        PrepareReport(MeasurementReportDefinition(input), MeasurementReportValues(input));
    QString failed;
    if (const ReportFileError error = ExportReport(report, out, *format, &failed);
        error != ReportFileError::None)
        return fail(ReportFileErrorText(error, failed));
    std::printf("%s\n", qPrintable(ReportStatusText(request)));
    return 0;
}
