/*
 * Drives the chart, CSV export and statistics windows, mostly through the main window's actions,
 * and checks the files, status texts and widgets that result. openPine writes a project with
 * predictable records and opens it with the ordinary open command, so an expected value follows
 * from a record's index. File prompts are answered from a queue, so an answer has to be queued
 * before the action that asks for it. The export dialog and the chart with many materials are also
 * tested alone, without a main window.
 */
#include "MainWindowFixture.h"
#include "support/StoredRecords.h"
#include "support/TestApplication.h"
#include "support/TestArchive.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/project/ProjectStore.h"
#include "core/tables/GridModel.h"
#include "support/BigProject.h"
#include "ui/analysis/ChartWindow.h"
#include "ui/analysis/CsvExportDialog.h"
#include "ui/analysis/StatisticsDialog.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

namespace {

// Opens a project of `count` pine records, one a day from 5 August 2020, moisture 0.0, 1.0, ...
void openPine(MainWindowFixture &f, MainWindow &w, int count)
{
    // Values are stored in tenths, so a step of 10 is 1.0 on screen: the record at index 2 holds
    // 20 and shows as 2.0. The two calibration records give the export from the calibration page
    // something to write.
    const TestArchive archive{
        .moisture = count, .calibration = 2, .numberEachKind = true, .valueStep = 10, .groups = 1};
    QList<MeterRecord> records = archive.records();
    // Only the moisture records, which come first, get new dates; the calibration records after
    // them keep theirs. The day is 5 + i, so `count` may be at most 27 for the dates to stay
    // within August.
    for (int i = 0; i < count; ++i)
        records[i] = TestRecord(records[i]).date(20, 8, quint8(5 + i)).record();
    const QString path = f.dir.filePath("site.hygo");
    QVERIFY(writeFile(path, projectFile(records, "", "Pine")));
    f.prompts.files.enqueue(path);
    part<QAction>(w, "ActionOpen")->trigger();
}

// The lines of an exported file without its byte order mark. If the mark is missing, the result is
// a single explanatory entry, so the caller's comparison fails with a readable reason. Skipping
// empty parts drops the piece after the last line break.
QStringList csvLines(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {"no byte order mark"};
    return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

class AnalysisWindowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportWritesTheOpenTableOrItsSelectedRows()
    {
        MainWindowFixture f;
        // Captured by reference, so each export below can be given another answer. While it is
        // empty, the choice counts as cancelled.
        std::optional<CsvExportChoice> answer;
        QList<bool> offered;
        QString separators;
        MainWindow::Options o = f.options();
        o.chooseCsvExport = [&](const CsvExportChoice &suggested, bool hasSelection) {
            // Two entries for each time the choice is offered: whether the selected rows are
            // suggested, and whether there is a selection at all.
            offered << suggested.selectedRows << hasSelection;
            separators += suggested.separator;
            return answer;
        };
        MainWindow w(o);

        // No project is open yet, so the export ends with a status text before the choice is
        // offered.
        part<QAction>(w, "ActionExportCsv")->trigger();
        QCOMPARE(w.statusText(), QString("The table has no records to export"));
        QVERIFY(offered.isEmpty());

        openPine(f, w, 4);
        w.setOpenPage(PageW);
        // The row is made current before the text is set, because the comment belongs to the
        // current row: index 1, the record numbered 2.
        part<QTableView>(w, "StringGridW")->setCurrentIndex(w.gridModel(ProjectTable::W)->index(1, 0));
        part<QPlainTextEdit>(w, "MemoCommentW")->setPlainText("wet; \"corner\"");
        // Rows 1 and 2, the records numbered 2 and 3. ClearAndSelect replaces whatever selection
        // the change of current row left behind.
        part<QTableView>(w, "StringGridW")
            ->selectionModel()
            ->select(QItemSelection(w.gridModel(ProjectTable::W)->index(1, 0),
                                    w.gridModel(ProjectTable::W)->index(2, 8)),
                     QItemSelectionModel::ClearAndSelect);

        // Cancelled at the choice, then at the file: nothing is written.
        part<QAction>(w, "ActionExportCsv")->trigger();
        QCOMPARE(offered, (QList<bool>{true, true}));
        const QString csv = f.dir.filePath("site-W.csv");
        // From here on the choice is confirmed, so the empty file answer queued next is what
        // cancels this export.
        answer = CsvExportChoice{true, u';'};
        f.prompts.files.enqueue(std::nullopt);
        part<QAction>(w, "ActionExportCsv")->trigger();
        QVERIFY(!QFile::exists(csv));

        // The typed comment goes with its row although its five seconds have not passed.
        f.prompts.files.enqueue(csv);
        part<QAction>(w, "ActionExportCsv")->trigger();
        // With a semicolon as separator the decimals use a comma. The comment contains both the
        // separator and quotes, so the field is quoted and each inner quote doubled.
        QCOMPARE(
            csvLines(csv),
            (QStringList{
                "Date;Time;Number;Material;Humidity, %;Sensor;Measurements;Extra reading 1;Extra reading "
                "2;Comment",
                "2020-08-06;00:00:00;2;Pine;1,0;Built-in;;;;\"wet; \"\"corner\"\"\"",
                "2020-08-07;00:00:00;3;Pine;2,0;Built-in;;;;",
            }));
        QVERIFY(w.statusText().endsWith(": 2 records"));

        // All rows this time, although two are still selected: a header and four records make five
        // lines. The last flag writes dates as they are shown, 2020.08.05, where the export above
        // wrote 2020-08-06.
        answer = CsvExportChoice{false, u',', true};
        f.prompts.files.enqueue(csv);
        part<QAction>(w, "ActionExportCsv")->trigger();
        QCOMPARE(csvLines(csv).size(), 5);
        QCOMPARE(csvLines(csv)[1], QString("2020.08.05,00:00:00,1,Pine,0.0,Built-in,,,,"));

        // From the calibration page its own table; a file that cannot be written is said so.
        w.setOpenPage(PageGrad);
        // The folder does not exist, so opening the file for writing fails; the one call of onAsk
        // is the warning.
        f.prompts.files.enqueue(f.dir.filePath("no/such/folder/g.csv"));
        int warnings = 0;
        f.prompts.onAsk = [&] { ++warnings; };
        part<QAction>(w, "ActionExportCsv")->trigger();
        QCOMPARE(warnings, 1);
        f.prompts.files.enqueue(csv);
        part<QAction>(w, "ActionExportCsv")->trigger();
        // A header and two calibration records. The heading "Delta T, mks" is quoted because it
        // contains the separator.
        QCOMPARE(csvLines(csv).size(), 3);
        QCOMPARE(csvLines(csv)[0], QString("Date,Time,Number,\"Delta T, mks\",Processing,Sensor,Comment"));

        // The separator offered follows the interface language, not the system's locale.
        w.switchToRussian();
        answer = std::nullopt;
        part<QAction>(w, "ActionExportCsv")->trigger();
        // The choice was offered six times in English: cancelled, cancelled at the file, written
        // with semicolons, written with commas, failed, and written from the calibration page. The
        // very first export never got that far. The seventh offer, in Russian, suggests the
        // semicolon.
        QCOMPARE(separators, QString(6, u',') + u';');
    }

    void captionsInBothLanguages()
    {
        MainWindowFixture f;
        MainWindow w(f.options());
        // The same window is used for both languages, so this also shows that a switch renames
        // actions that already exist.
        QCOMPARE(part<QAction>(w, "ActionExportCsv")->text(), QString("Export to CSV…"));
        w.switchToRussian();
        QCOMPARE(
            (QStringList{part<QAction>(w, "ActionExportCsv")->text(), part<QAction>(w, "ActionChart")->text(),
                         part<QAction>(w, "ActionStatistics")->text()}),
            (QStringList{"Экспорт в CSV…", "График влажности…", "Статистика…"}));
    }

    void exportDialogOffersTheSelectionOnlyWhenThereIsOne()
    {
        // Selected rows are suggested here but there is no selection, so the dialog must turn the
        // suggestion down and report false.
        CsvExportDialog without({true, u';', false}, false, LangEnglish);
        QVERIFY(!without.m_selectedButton->isEnabled());
        QCOMPARE(without.choice().selectedRows, false);
        QCOMPARE(without.choice().separator, QChar(u';'));
        CsvExportDialog with({true, u',', true}, true, LangEnglish);
        QCOMPARE(with.choice().selectedRows, true);
        QCOMPARE(with.choice().separator, QChar(u','));
        QCOMPARE(with.choice().shownDates, true);
        // Index 0 of the separator box is the comma and index 1 the semicolon; index 0 of the
        // dates box means dates not written as shown.
        with.m_separatorBox->setCurrentIndex(1);
        QCOMPARE(with.choice().separator, QChar(u';'));
        with.m_separatorBox->setCurrentIndex(0);
        QCOMPARE(with.choice().separator, QChar(u','));
        with.m_datesBox->setCurrentIndex(0);
        QCOMPARE(with.choice().shownDates, false);
    }

    void chartOfNothingSaysSo()
    {
        MainWindowFixture f;
        MainWindow w(f.options());
        part<QAction>(w, "ActionChart")->trigger();
        // The window is not even created when there is nothing to draw.
        QVERIFY(!w.chartWindow());
        QCOMPARE(w.statusText(),
                 QString("The project has no moisture measurements: there is nothing to chart"));
    }

    void chartFollowsTheProjectAndPicksRows()
    {
        MainWindowFixture f;
        MainWindow w(f.options());
        openPine(f, w, 5);
        part<QAction>(w, "ActionChart")->trigger();
        ChartWindow *chart = w.chartWindow();
        QVERIFY(chart);
        QCOMPARE(chart->lines().size(), size_t(1));
        QCOMPARE(chart->lines()[0].points.size(), size_t(5));
        QCOMPARE(chart->chart()->series().size(), 1);
        QCOMPARE(chart->chart()->series()[0]->name(), QString("Pine"));

        // Index 2 is the record of 7 August, number 3, value 2.0. It is copied, so it does not
        // depend on the chart's lines staying as they are.
        const ChartPoint third = chart->lines()[0].points[2];
        QCOMPARE(chart->pointText(third),
                 QString("Date: 2020.08.07\nTime: 00:00:00\nNumber: 3\nMaterial: Pine\n"
                         "Humidity, %: 2.0"));
        // A click near the point's place on the plot picks its row.
        QVERIFY(QTest::qWaitForWindowExposed(chart));
        // The mapping below depends on the plot's final size, so the window must be exposed and
        // its pending layout events handled first.
        QCoreApplication::processEvents();
        // The point goes from data values to chart coordinates, then to the scene, then to pixels
        // of the view. The offset of 3 and -2 pixels makes the click a near miss that must still
        // count.
        const QPointF place = chart->chart()->mapToPosition(QPointF(double(third.time), third.value));
        const QPoint at = chart->m_chartView->mapFromScene(chart->chart()->mapToScene(place)) + QPoint(3, -2);
        // The result points into the chart's own lines, so comparing addresses proves it is this
        // very point. Forty pixels further each way there must be none.
        QCOMPARE(chart->pointNear(at), &chart->lines()[0].points[2]);
        QCOMPARE(chart->pointNear(at + QPoint(40, 40)), nullptr);
        // A graphics view receives its mouse events on the viewport, and `at` is in the viewport's
        // coordinates.
        QTest::mouseClick(chart->m_chartView->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w.openPage(), PageW);
        QCOMPARE(part<QTableView>(w, "StringGridW")->selectionModel()->selectedRows().first().row(), 2);

        // The filter: a sensor type no record has, then a range of days.
        chart->m_sensorBox->setCurrentIndex(2);
        QVERIFY(chart->lines().empty());
        chart->m_sensorBox->setCurrentIndex(0);
        chart->m_datesBox->setChecked(true);
        chart->m_fromDate->setDate(QDate(2020, 8, 6));
        chart->m_toDate->setDate(QDate(2020, 8, 7));
        // Both end days count: of 5 to 9 August, the 6th and the 7th remain.
        QCOMPARE(chart->lines()[0].points.size(), size_t(2));
        chart->m_datesBox->setChecked(false);

        // A record filed as a read files it: the chart draws it once the rows stop coming.
        const MeasurementW m = storedMoisture(TestRecord(99).date(20, 9, 1).value(300).record(), "", "Pine");
        // The record goes into the archive file as the raw bytes of its struct, and the file is
        // closed to flush it before the row is added, so the row never refers to data that is not
        // on disk yet.
        QFile archive(w.store().archiveFileW());
        QVERIFY(archive.open(QIODevice::Append));
        archive.write(reinterpret_cast<const char *>(&m), sizeof m);
        archive.close();
        w.addMoistureRow(m);
        // The chart redraws with a delay after new rows, so the sixth point is waited for and not
        // expected at once.
        QTRY_COMPARE_WITH_TIMEOUT(chart->lines()[0].points.size(), size_t(6), ConditionWaitMs);

        // Both pictures, written whole.
        f.prompts.files.enqueue(f.dir.filePath("chart.png"));
        chart->exportPng();
        QVERIFY(readBytes(f.dir.filePath("chart.png")).startsWith("\x89PNG"));
        f.prompts.files.enqueue(f.dir.filePath("chart.svg"));
        chart->exportSvg();
        QVERIFY(readBytes(f.dir.filePath("chart.svg")).contains("<svg"));

        part<QAction>(w, "ActionClose")->trigger();
        // Closing the project empties the chart but leaves its window alive, so the pointer can
        // still be used here.
        QTRY_VERIFY_WITH_TIMEOUT(chart->lines().empty(), ConditionWaitMs);
    }

    void chartShowsTheLargestMaterialsAsPointsAndTheLegendPicks()
    {
        BigProject p(1000, 14);
        ChartWindow chart(p.store, p.view.m_moistureTable, p.prompts);
        auto *legend = chart.findChild<QListWidget *>("lstLegend");
        QVERIFY(legend);
        QCOMPARE(chart.lines().size(), size_t(14));
        QCOMPARE(legend->count(), 14);
        const auto shownNames = [&] {
            QStringList names;
            for (const QAbstractSeries *series : chart.chart()->series())
                names.append(series->name());
            return names;
        };
        // The ten with the most points, as points, each in a style of its own.
        QStringList ticked;
        // Starting values for a minimum and a maximum. The check after the loop accepts equality,
        // since a shown and a hidden material may have the same number of points.
        size_t fewestShown = SIZE_MAX, mostHidden = 0;
        for (int i = 0; i < legend->count(); ++i) {
            const size_t points = chart.lines()[size_t(i)].points.size();
            // Legend row i belongs to line i, which the loops here rely on; its text is the name
            // followed by a bracket.
            QVERIFY(legend->item(i)->text().startsWith(chart.lines()[size_t(i)].name + " ("));
            if (legend->item(i)->checkState() == Qt::Checked) {
                ticked.append(chart.lines()[size_t(i)].name);
                fewestShown = std::min(fewestShown, points);
            } else {
                mostHidden = std::max(mostHidden, points);
            }
        }
        QCOMPARE(ticked.size(), 10);
        QVERIFY(fewestShown >= mostHidden);
        const QStringList shown = shownNames();
        // Compared as sets, because the order of the series need not match that of the legend.
        QCOMPARE(QSet<QString>(ticked.begin(), ticked.end()), QSet<QString>(shown.begin(), shown.end()));
        // Colour and marker shape together make a style, so a colour may return with another
        // shape. Ten distinct pairs for ten series mean no repeat.
        QSet<QPair<QRgb, int>> styles;
        for (QAbstractSeries *series : chart.chart()->series()) {
            auto *scatter = qobject_cast<QScatterSeries *>(series);
            QVERIFY(scatter);
            styles.insert({scatter->color().rgb(), int(scatter->markerShape())});
        }
        QCOMPARE(styles.size(), 10);

        // A tick adds a line; joining draws lines; the choice stays when the filter changes.
        int hidden = 0;
        // Ends within the list, since only ten of the fourteen rows are ticked.
        while (legend->item(hidden)->checkState() == Qt::Checked)
            ++hidden;
        legend->item(hidden)->setCheckState(Qt::Checked);
        QCOMPARE(chart.chart()->series().size(), 11);
        QVERIFY(shownNames().contains(chart.lines()[size_t(hidden)].name));
        chart.findChild<QCheckBox *>("chkJoin")->setChecked(true);
        // Joining replaces the scatter series with line series, so the number stays at eleven
        // while the type changes.
        QCOMPARE(chart.chart()->series().size(), 11);
        for (QAbstractSeries *series : chart.chart()->series())
            QVERIFY(qobject_cast<QLineSeries *>(series));
        chart.m_sensorBox->setCurrentIndex(1);
        QCOMPARE(chart.chart()->series().size(), 11);
        chart.m_sensorBox->setCurrentIndex(0);

        // By sensor type there are four lines, all shown.
        chart.m_seriesByBox->setCurrentIndex(1);
        // Four lines are fewer than the ten that are ticked at first, so none is left out.
        QCOMPARE(chart.lines().size(), size_t(4));
        QCOMPARE(chart.chart()->series().size(), 4);
    }

    void statisticsShowAndCopy()
    {
        MainWindowFixture f;
        MainWindow w(f.options());
        openPine(f, w, 3);
        part<QAction>(w, "ActionStatistics")->trigger();
        // The action returns with the dialog still open as a child of the window, so it is looked
        // up afterwards and needs no queued answer.
        auto *dialog = w.findChild<StatisticsDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->m_statsTable->rowCount(), 1);
        QCOMPARE(dialog->m_statsTable->item(0, 0)->text(), QString("Pine"));
        QCOMPARE(dialog->m_statsTable->item(0, 2)->text(), QString("3"));
        QCOMPARE(dialog->m_statsTable->item(0, 6)->text(), QString("1.00"));
        dialog->copyStatistics();
        // The clipboard gets the same tab-separated text that text() returns, which a spreadsheet
        // can split into columns.
        QCOMPARE(QApplication::clipboard()->text(), dialog->text());
        QVERIFY(dialog->text().startsWith("Material\tSensor\tCount\t"));
    }
};

QTEST_MAIN(AnalysisWindowsTest)
#include "test_analysis_windows.moc"
