#include "AnalysisCommands.h"

#include "CommandArguments.h"
#include "HeadlessSession.h"

#include "core/analysis/CsvExport.h"
#include "core/analysis/MoistureStats.h"
#include "core/analysis/TableRecords.h"
#include "core/app/ProgramEnvironment.h"
#include "core/tables/CommentBlock.h"

#include <QJsonDocument>
#include <QLocale>

#include <cstdio>
#include <limits>

namespace {

void write(FILE *to, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

} // namespace

int runExport(CommandLine &line)
{
    const QString out = line.value("out");
    std::optional<QString> separator;
    const std::optional<ProjectArguments> given = parseProjectArguments(
        line, {.beforeTable =
                   [&] { return line.require(!out.isEmpty(), QStringLiteral("no output file (--out)")); },
               .beforeLang =
                   [&](const ProjectArguments &) {
                       separator = line.choice("separator", csvSeparatorForLocale(QLocale()));
                       return separator.has_value();
                   }});
    if (!given)
        return 2;
    const std::optional<RowRange> &rows = given->rows;

    HeadlessSession session(line.environment().texts());
    if (!session.open(given->project))
        return 1;
    const bool moisture = given->table == ProjectTable::W;
    const ProjectStore &store = session.store();
    const QStringList comments = moisture ? recordComments(store.commentFile(), CommentBlock::SectionW,
                                                           readMoistureRecords(store.archiveFileW()))
                                          : recordComments(store.commentFile(), CommentBlock::SectionGrad,
                                                           readCalibrationRecords(store.archiveFileGrad()));
    const GridModel &grid = moisture ? session.view().m_moistureTable : session.view().m_calibrationTable;
    if (rows && rows->last > grid.recordRows()) {
        std::fprintf(stderr, "hygo-cli export: the table has %d rows\n", grid.recordRows());
        return 1;
    }
    const QByteArray text =
        csvText(grid, rows ? rows->first : 1, rows ? rows->last : std::numeric_limits<int>::max(), comments,
                commentHeading(given->lang), separator->front());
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
    const std::vector<QStringList> table = statisticsTable(stats, lang, QLocale().decimalPoint());
    write(stdout, statisticsText(table, QStringLiteral("\n")).toUtf8());
    return 0;
}
