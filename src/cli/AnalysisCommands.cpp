/*
 * Runs two commands that read a project without a window. Both parse the shared project arguments,
 * open the project in a headless session, then either write one table to a CSV file or print
 * moisture statistics on standard output. The arguments must be parsed first, because that also
 * sets the language of the environment whose texts the session takes.
 */
#include "AnalysisCommands.h"

#include "CliTexts.h"
#include "CommandArguments.h"
#include "HeadlessSession.h"

#include "core/analysis/CsvExport.h"
#include "core/analysis/MoistureStats.h"
#include "core/analysis/TableRecords.h"
#include "core/app/ProgramEnvironment.h"

#include <QJsonDocument>
#include <QLocale>

#include <cstdio>
#include <limits>

namespace {

// Writes by length, so a zero byte in the text would not cut the output short.
void write(FILE *to, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

} // namespace

int runExport(CommandLine &line)
{
    const QString out = line.value("out");
    std::optional<QString> separator;
    std::optional<QString> dates;
    const std::optional<ProjectArguments> given = parseProjectArguments(
        line, {.beforeTable =
                   [&] {
                       return line.require(!out.isEmpty(), line.usageText(CliTexts::NoOutOption)) &&
                              line.fileOption("out").has_value();
                   },
               .beforeLang =
                   [&](const ProjectArguments &) {
                       // Without --separator the language's, known only once --lang is read.
                       if (line.isSet("separator") && !(separator = line.choice("separator", {})))
                           return false;
                       // Parsing succeeds only if this gave a value, so dates can be dereferenced
                       // below. separator may stay empty, and the language's own is then used.
                       dates = line.choice("dates", QStringLiteral("iso"));
                       return dates.has_value();
                   }});
    if (!given)
        return 2;
    const std::optional<RowRange> &rows = given->rows;

    HeadlessSession session(line.environment().texts());
    if (!session.open(given->project))
        return 1;
    const GridModel &grid =
        given->table == ProjectTable::W ? session.view().m_moistureTable : session.view().m_calibrationTable;
    // The row count is known only once the project is open, so this usage error, status 2, comes
    // after a failure to open, status 1.
    if (rows && !line.requireRows(*rows, grid.recordRows()))
        return 2;
    const CsvFormat format{separator ? separator->front() : csvSeparatorForLang(given->lang),
                           *dates == QLatin1String("shown"), given->lang};
    // Without --rows the range runs from row 1 to the largest int, so the table's own end is the
    // limit.
    const QByteArray text = tableCsv(session.store(), given->table, grid, rows ? rows->first : 1,
                                     rows ? rows->last : std::numeric_limits<int>::max(), format);
    QString error;
    if (!writeWholeFile(out, text, error)) {
        std::fprintf(stderr, "hygo-cli export: %s: %s\n", qPrintable(out), qPrintable(error));
        return 1;
    }
    return 0;
}

int runStats(CommandLine &line)
{
    const std::optional<ProjectArguments> given = parseProjectArguments(line);
    if (!given)
        return 2;
    const quint8 lang = given->lang;

    HeadlessSession session(line.environment().texts());
    if (!session.open(given->project))
        return 1;
    const std::vector<MoistureStats> stats =
        moistureStatistics(readMoistureRecords(session.store().archiveFileW()), lang);
    if (line.isSet("json")) {
        write(stdout, QJsonDocument(statisticsJson(stats)).toJson(QJsonDocument::Indented));
        return 0;
    }
    // The decimal point follows the default locale, not --lang, which sets only the language.
    const std::vector<QStringList> table = statisticsTable(stats, lang, QLocale().decimalPoint());
    write(stdout, statisticsText(table, QStringLiteral("\n")).toUtf8());
    return 0;
}
