#include "CliReport.h"

#include "CommandLine.h"
#include "HeadlessSession.h"

#include "core/app/MainSettings.h"
#include "core/app/ProgramFolder.h"
#include "core/app/Settings.h"
#include "core/app/WidthShares.h"
#include "core/lang/LangIndex.h"
#include "core/report/PrepareReport.h"
#include "core/report/ReportCommand.h"
#include "core/report/ReportExport.h"
#include "core/tables/CommentBlock.h"
#include "core/tables/GridHeadings.h"
#include "core/tables/TableRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <cstdio>

namespace {

int usage(const char *problem)
{
    std::fprintf(stderr,
                 "hygo-cli report: %s\nUsage: hygo-cli report PROJECT.hygo --out FILE [--table w|grad] "
                 "[--rows FIRST-LAST] [--comments] [--project-comment] [--lang ru|en]\n"
                 "FILE ends in .pdf, .bmp, .jpg, .gif, .txt or .%s\n",
                 problem, ReportFileSuffix);
    return 2;
}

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

int RunReport(const QStringList &args)
{
    const char *problem = nullptr;
    const std::optional<CommandLine> line = ParseCommandLine(args, {"--out", "--table", "--rows", "--lang"},
                                                             problem, {"--comments", "--project-comment"});
    if (!line)
        return usage(problem);
    const QString out = line->value(QStringLiteral("--out"), QString());
    const QString tableName = line->value(QStringLiteral("--table"), QStringLiteral("w"));
    const std::optional<quint8> lang = ParseLang(line->value(QStringLiteral("--lang"), QStringLiteral("en")));
    const std::optional<ReportFormat> format = ReportFormatOf(out);
    if (out.isEmpty())
        return usage("no --out file");
    if (!format)
        return usage("unknown report format");
    if ((tableName != QLatin1String("w") && tableName != QLatin1String("grad")) || !lang)
        return usage("bad option value");
    std::optional<std::pair<int, int>> rows;
    if (line->values.contains(QStringLiteral("--rows"))) {
        static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9})-(\\d{1,9})$"));
        const QRegularExpressionMatch m = pattern.match(line->values.value(QStringLiteral("--rows")));
        if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(1).toInt() > m.captured(2).toInt())
            return usage("--rows wants FIRST-LAST, 1 <= FIRST <= LAST");
        rows = {m.captured(1).toInt(), m.captured(2).toInt()};
    }
    SetLangIndex(*lang);

    HeadlessSession session;
    if (!session.valid() || !session.store().OpenProject(line->project))
        return 1;
    HeadlessView &view = session.view();
    const auto message = [&view](const QString &key) { return view.GetLangMessage(key); };
    SetGridHeadings(view.StringGridW, view.StringGridGrad, message);
    const ProjectTable table = tableName == QLatin1String("w") ? ProjectTable::W : ProjectTable::Grad;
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
    request.addProjComment = line->flags.contains(QStringLiteral("--project-comment"));
    request.addComments = line->flags.contains(QStringLiteral("--comments"));
    request.autoWidth = settings.ReadSwitch("Config", KeyReportAutoWidth, false);
    request.files = session.store().workingFiles();
    request.projectComment = CommentBlock::Load(request.files.comment, CommentBlock::NoteSection,
                                                QString::fromLatin1(CommentBlock::NoteKey));
    request.now = QDateTime::currentDateTime();
    request.lang = *lang;
    request.langMessage = message;
    if (const QString refused = ReportPreconditionText(request); !refused.isEmpty())
        return fail(refused);

    ReportRange range{1, grid.recordRows()};
    if (rows) {
        if (rows->first > range.rowCount)
            return fail(QStringLiteral("the table has %1 rows").arg(range.rowCount));
        range = {rows->first, std::min(rows->second, range.rowCount) - rows->first + 1};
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
