/*
 * Times two stages of a measurement report over a moisture table built in memory: laying it out in
 * pages, and writing the laid-out pages as PDF. Each run first builds a Table, whose input yields
 * the report's definition and values; the layout run times only the preparation from these, the
 * PDF run prepares once and times only the export. Both also give the process's peak memory.
 */
#include "core/lang/LangIndex.h"
#include "core/report/MeasurementReport.h"
#include "core/report/PrepareReport.h"
#include "core/report/ReportExport.h"
#include "core/tables/GridModel.h"
#include "core/tables/TableRows.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void ensureGuiApplication()
{
    // QGuiApplication keeps referring to argc and argv, so they are static like the application
    // itself.
    static int argc = 1;
    static char name[] = "bench_report";
    static char *argv[] = {name, nullptr};
    // Set before the application is constructed, because Qt picks its platform plugin there; a
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

// The peak resident set of this process in megabytes.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives this value in kB: "VmHWM:  204800 kB" loses its six-character label, splits
    // to 204800 and returns 200.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// A moisture table of `rows` rows with texts like the program's, the last two columns partly filled.
void fillTable(GridModel &grid, int rows)
{
    const char *materials[] = {"Сосна", "Береза", "Дуб", "Бетон"};
    const char *sensors[] = {"Встроенный", "Планарный", "Объемный", "Зондовый"};
    for (int r = 0; r < rows; ++r) {
        GridRow row;
        // Row 30 gets 03.07.2020; days stop at 28, so the date exists in every month.
        row.append(QStringLiteral("%1.%2.2020")
                       .arg(1 + r % 28, 2, 10, QLatin1Char('0'))
                       .arg(1 + r % 12, 2, 10, QLatin1Char('0')));
        row.append(QStringLiteral("%1:%2:00")
                       .arg(r % 24, 2, 10, QLatin1Char('0'))
                       .arg(r % 60, 2, 10, QLatin1Char('0')));
        row.append(QString::number(r + 1));
        row.append(QString::fromUtf8(materials[r % 4]));
        row.append(QStringLiteral("%1,%2").arg(r % 90).arg(r % 10));
        row.append(QString::fromUtf8(sensors[r % 4]));
        row.append(QString::number(r % 5));
        // An empty text still takes its column: rows 0, 3, 6 fill this one, even rows the next.
        row.append(r % 3 ? QString() : QStringLiteral("25,0"));
        row.append(r % 2 ? QString() : QStringLiteral("40,0"));
        grid.addLine(row);
    }
}

struct Table
{
    GridModel grid{ColumnsW};
    MeasurementReportInput input;

    explicit Table(int rows)
    {
        // Qt's fonts need the application object before any text is measured.
        ensureGuiApplication();
        fillTable(grid, rows);
        const char *headings[] = {"Дата",   "Время",     "Номер", "Материал", "Влажность, %",
                                  "Датчик", "Измерений", "",      ""};
        for (int c = 0; c < ColumnsW; ++c) {
            grid.setHeading(c, QString::fromUtf8(headings[c]));
            input.screenWidths.append(80);
        }
        // Points into this same Table, which must therefore outlive every use of its input.
        input.grid = &grid;
        input.rowCount = rows;
        input.titleKeyText = QString::fromUtf8("HYGO-2. Измеренные значения влажностей. ");
        input.now = QDateTime::currentDateTime();
    }
};

// Laying out the report of a whole table: every row's cells measured and placed on pages.
void BM_PrepareReport(benchmark::State &state)
{
    const Table table(int(state.range(0)));
    const ReportDefinition definition = measurementReportDefinition(table.input);
    const ReportValue values = measurementReportValues(table.input);
    qsizetype pages = 0;
    for (auto _ : state) {
        const PreparedReport report = prepareReport(definition, values);
        pages = report.pages.size();
        benchmark::DoNotOptimize(report);
    }
    state.counters["pages"] = double(pages);
    // A high-water mark never falls, so it includes earlier, larger runs in this process.
    state.counters["peak_MB"] = peakMb();
}
BENCHMARK(BM_PrepareReport)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

// Writing a prepared report as PDF with its fonts embedded.
void BM_WritePdf(benchmark::State &state)
{
    const Table table(int(state.range(0)));
    const PreparedReport report =
        prepareReport(measurementReportDefinition(table.input), measurementReportValues(table.input));
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state)
        if (exportReportFile(report, path, ReportFormat::Pdf) != ReportFileError::None)
            state.SkipWithError("PDF not written");
    // Every iteration writes the same path, so this is the size of one report.
    state.counters["file_MB"] = double(QFile(path).size()) / (1024 * 1024);
    state.counters["peak_MB"] = peakMb();
}
BENCHMARK(BM_WritePdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
