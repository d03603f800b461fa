/*
 * Makes a report file from one table of a project, without a window. The arguments are checked
 * first, then the project is opened in a headless session whose grids, working files and texts
 * fill a ReportRequest, together with the column settings from Hygo.ini. The request and a row
 * range become the report's definition and values, which are prepared and exported in the format
 * chosen by the output name. The session must stay alive throughout, since the request points into
 * its grids.
 */
#include "CliReport.h"

#include "CliTexts.h"
#include "CommandArguments.h"
#include "HeadlessSession.h"

#include "core/app/ProgramEnvironment.h"
#include "core/app/ProgramFolder.h"
#include "core/report/PrepareReport.h"
#include "core/report/ReportCommand.h"
#include "core/report/ReportExport.h"
#include "core/settings/MainSettings.h"
#include "core/settings/Settings.h"
#include "core/settings/WidthShares.h"
#include "core/tables/CommentBlock.h"
#include "core/tables/DefaultWidthShares.h"
#include "core/tables/GridHeadings.h"
#include "core/tables/TableRows.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

// Returns the exit status as well, so that a caller can report the reason and leave in one
// statement.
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
    // 500 is the width taken when the settings hold no such entry.
    const int clientWidth = settings.readInteger("FormMain", "Width", 500);
    return columnWidths(readWidthShares(settings, prefix, defaultWidthShares(table)),
                        usableWidth(clientWidth, columns));
}

} // namespace

int runReport(CommandLine &line)
{
    const QString out = line.value("out");
    const std::optional<ReportFormat> format = reportFormatOf(out);
    const std::optional<ProjectArguments> given = parseProjectArguments(
        line, {.beforeTable = [&] {
            // The order decides the message: a missing name is reported before its format is
            // judged. arg() fills both markers in one pass, so a %2 inside the file name stays as
            // typed.
            return line.require(!out.isEmpty(), line.usageText(CliTexts::NoReportFile)) &&
                   line.fileOption("out").has_value() &&
                   line.require(format.has_value(), line.usageText(CliTexts::UnknownReportFormat)
                                                        .arg(out, QString::fromLatin1(ReportFileSuffix)));
        }});
    if (!given)
        return 2;
    const std::optional<RowRange> &rows = given->rows;

    HeadlessSession session(line.environment().texts());
    if (!session.open(given->project))
        return 1;
    HeadlessView &view = session.view();
    const auto message = [&view](const QString &key) { return view.getLangMessage(key); };
    setGridHeadings(view.m_moistureTable, view.m_calibrationTable, message);
    const ProjectTable table = given->table;
    const Settings settings(chooseProgramFolder(QCoreApplication::applicationDirPath()) +
                            QStringLiteral("/Hygo.ini"));
    // A refusal is only printed. The command goes on and reads its values from the same settings
    // object.
    if (const QString refusal = settings.refusal(given->lang); !refusal.isEmpty())
        std::fprintf(stderr, "%s\n", refusal.toUtf8().constData());

    ReportRequest request;
    request.page = table == ProjectTable::W ? PageW : PageGrad;
    request.captionW = view.getLangMessage(QStringLiteral("TabW"));
    request.captionGrad = view.getLangMessage(QStringLiteral("TabGrad"));
    request.projectFile = session.store().projectFile();
    request.gridW = &view.m_moistureTable;
    request.gridGrad = &view.m_calibrationTable;
    // The page, the grid and the widths are each chosen by the same table and must stay in step,
    // or the widths would belong to other columns.
    const GridModel &grid = table == ProjectTable::W ? view.m_moistureTable : view.m_calibrationTable;
    request.screenWidths = screenWidths(settings, table, grid.columnCount());
    request.addProjComment = line.isSet("project-comment");
    request.addComments = line.isSet("comments");
    request.autoWidth = settings.readSwitch("Config", KeyReportAutoWidth, false);
    request.files = session.store().workingFiles();
    // Read from the session's working files, so the project must be open by now.
    request.projectComment = CommentBlock::loadComment(request.files.comment, CommentBlock::NoteSection,
                                                       QString::fromLatin1(CommentBlock::NoteKey));
    request.now = QDateTime::currentDateTime();
    request.lang = given->lang;
    request.langMessage = message;
    if (const QString refused = reportPreconditionText(request); !refused.isEmpty())
        return fail(refused);

    // The second member is a count, not a last row. It starts as the whole table, which is also
    // what a given range is checked against.
    ReportRange range{1, grid.recordRows()};
    if (rows) {
        if (!line.requireRows(*rows, range.rowCount))
            return 2;
        // Both ends are included: rows 5-8 start at 5 and count 8 - 5 + 1 = 4.
        range = {rows->first, rows->last - rows->first + 1};
    }
    const MeasurementReportInput input = reportInputFor(request, range);
    const PreparedReport report =
        prepareReport(measurementReportDefinition(input), measurementReportValues(input));
    QString failed;
    // format has a value here, because parsing was refused without one. The message uses the
    // language that parsing set in the environment.
    if (const ReportFileError error = exportReportFile(report, out, *format, &failed);
        error != ReportFileError::None)
        return fail(reportFileErrorText(error, failed, line.environment().language()));
    std::printf("%s\n", qPrintable(reportStatusText(request)));
    return 0;
}
