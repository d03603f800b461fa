#include "AnalysisCommands.h"

#include "CommandLine.h"
#include "HeadlessSession.h"

#include "core/analysis/CsvExport.h"
#include "core/analysis/MoistureStats.h"
#include "core/analysis/TableRecords.h"
#include "core/lang/LangIndex.h"
#include "core/tables/CommentBlock.h"

#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>

#include <cstdio>

namespace {

int usage(const char *command, const char *problem, const char *line)
{
    std::fprintf(stderr, "hygo-cli %s: %s\nUsage: hygo-cli %s\n", command, problem, line);
    return 2;
}

const char ExportLine[] = "export PROJECT.hygo --out FILE.csv [--table w|grad] [--rows FIRST-LAST] "
                          "[--separator ,|;] [--lang ru|en]";
const char StatsLine[] = "stats PROJECT.hygo [--lang ru|en] [--json]";

// "FIRST-LAST", both from 1, FIRST not past LAST.
std::optional<std::pair<int, int>> parseRows(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,9})-(\\d{1,9})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int first = m.captured(1).toInt();
    const int last = m.captured(2).toInt();
    if (first < 1 || last < first)
        return std::nullopt;
    return std::pair{first, last};
}

void write(FILE *to, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

} // namespace

int RunExport(const QStringList &args)
{
    const char *problem = nullptr;
    const std::optional<CommandLine> line =
        ParseCommandLine(args, {"--out", "--table", "--rows", "--separator", "--lang"}, problem);
    if (!line)
        return usage("export", problem, ExportLine);
    const QString out = line->value(QStringLiteral("--out"), {});
    const QString tableName = line->value(QStringLiteral("--table"), QStringLiteral("w"));
    const std::optional<quint8> lang = ParseLang(line->value(QStringLiteral("--lang"), QStringLiteral("en")));
    const QString separator = line->value(QStringLiteral("--separator"), CsvSeparatorForLocale(QLocale()));
    const bool allRows = !line->values.contains(QStringLiteral("--rows"));
    const std::optional<std::pair<int, int>> rows = allRows
                                                        ? std::pair{1, std::numeric_limits<int>::max()}
                                                        : parseRows(line->values[QStringLiteral("--rows")]);
    if (out.isEmpty())
        return usage("export", "no output file", ExportLine);
    if ((tableName != QLatin1String("w") && tableName != QLatin1String("grad")) || !lang || !rows ||
        (separator != QLatin1String(",") && separator != QLatin1String(";")))
        return usage("export", "bad option value", ExportLine);
    SetLangIndex(*lang);

    HeadlessSession session;
    if (!session.valid() || !session.store().OpenProject(line->project))
        return 1;
    const bool moisture = tableName == QLatin1String("w");
    const ProjectStore &store = session.store();
    const QStringList comments = moisture ? RecordComments(store.CommentFile(), CommentBlock::SectionW,
                                                           ReadMoistureRecords(store.ArchiveFileW()))
                                          : RecordComments(store.CommentFile(), CommentBlock::SectionGrad,
                                                           ReadCalibrationRecords(store.ArchiveFileGrad()));
    const GridModel &grid = moisture ? session.view().StringGridW : session.view().StringGridGrad;
    if (!allRows && rows->second > grid.recordRows()) {
        std::fprintf(stderr, "hygo-cli export: the table has %d rows\n", grid.recordRows());
        return 1;
    }
    const QByteArray text =
        CsvText(grid, rows->first, rows->second, comments, CommentHeading(*lang), separator.front());
    QString error;
    if (!WriteWholeFile(out, text, error)) {
        std::fprintf(stderr, "hygo-cli export: %s: %s\n", qPrintable(out), qPrintable(error));
        return 1;
    }
    return 0;
}

int RunStats(const QStringList &args)
{
    QStringList rest = args;
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    const char *problem = nullptr;
    const std::optional<CommandLine> line = ParseCommandLine(rest, {"--lang"}, problem);
    if (!line)
        return usage("stats", problem, StatsLine);
    const std::optional<quint8> lang = ParseLang(line->value(QStringLiteral("--lang"), QStringLiteral("en")));
    if (!lang)
        return usage("stats", "bad option value", StatsLine);
    SetLangIndex(*lang);

    HeadlessSession session;
    if (!session.valid() || !session.store().OpenProject(line->project))
        return 1;
    const std::vector<MoistureStats> stats =
        MoistureStatistics(ReadMoistureRecords(session.store().ArchiveFileW()), *lang);
    if (json) {
        write(stdout, QJsonDocument(StatisticsJson(stats)).toJson(QJsonDocument::Indented));
        return 0;
    }
    const std::vector<QStringList> table = StatisticsTable(stats, *lang, QLocale().decimalPoint());
    write(stdout, StatisticsText(table, QStringLiteral("\n")).toUtf8());
    return 0;
}
