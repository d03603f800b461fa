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

#include <cstdio>
#include <limits>

namespace {

void write(FILE *to, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

} // namespace

int runExport(const QStringList &args)
{
    CommandLine line("export",
                     "PROJECT.hygo --out FILE.csv [--table w|grad] [--rows FIRST-LAST] [--separator ,|;] "
                     "[--lang ru|en]",
                     "Write a table as CSV (UTF-8): the cells as shown and the record comments.");
    line.addPositional("PROJECT.hygo", "The project file.");
    line.addValue("out", "FILE.csv", "The CSV file to write (replaced whole, or left as it was).");
    line.addTable();
    line.addValue("rows", "FIRST-LAST", "Only these rows, 1 being the first record.");
    line.addValue("separator", ",|;",
                  "The separator; by default the locale's (';' where the decimal separator is ',').");
    line.addLang();
    if (const std::optional<int> done = line.parse(args))
        return *done;
    const std::optional<QString> project = line.file("no project file");
    if (!project)
        return 2;
    const QString out = line.value("out");
    if (out.isEmpty())
        return line.usageError(QStringLiteral("no output file (--out)"));
    const std::optional<ProjectTable> table = line.table();
    std::optional<RowRange> rows;
    if (!table || !line.rows(rows))
        return 2;
    const std::optional<QString> separator = line.choice(
        "separator", {QStringLiteral(","), QStringLiteral(";")}, csvSeparatorForLocale(QLocale()));
    const std::optional<quint8> lang = separator ? line.lang() : std::nullopt;
    if (!lang)
        return 2;
    setLangIndex(*lang);

    HeadlessSession session;
    if (!session.valid() || !session.store().openProject(*project))
        return 1;
    const bool moisture = *table == ProjectTable::W;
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
                commentHeading(*lang), separator->front());
    QString error;
    if (!writeWholeFile(out, text, error)) {
        std::fprintf(stderr, "hygo-cli export: %s: %s\n", qPrintable(out), qPrintable(error));
        return 1;
    }
    return 0;
}

int runStats(const QStringList &args)
{
    CommandLine line("stats", "PROJECT.hygo [--lang ru|en] [--json]",
                     "Print count, minimum, maximum, mean, deviation and dates of the moisture per material "
                     "and sensor type.");
    line.addPositional("PROJECT.hygo", "The project file.");
    line.addLang();
    line.addFlag("json", "Print JSON instead of a tab-separated table.");
    if (const std::optional<int> done = line.parse(args))
        return *done;
    const std::optional<QString> project = line.file("no project file");
    const std::optional<quint8> lang = project ? line.lang() : std::nullopt;
    if (!lang)
        return 2;
    const bool json = line.isSet("json");
    setLangIndex(*lang);

    HeadlessSession session;
    if (!session.valid() || !session.store().openProject(*project))
        return 1;
    const std::vector<MoistureStats> stats =
        moistureStatistics(readMoistureRecords(session.store().archiveFileW()), *lang);
    if (json) {
        write(stdout, QJsonDocument(statisticsJson(stats)).toJson(QJsonDocument::Indented));
        return 0;
    }
    const std::vector<QStringList> table = statisticsTable(stats, *lang, QLocale().decimalPoint());
    write(stdout, statisticsText(table, QStringLiteral("\n")).toUtf8());
    return 0;
}
