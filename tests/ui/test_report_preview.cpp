/*
 * Makes reports from the main window's tables and checks the preview that shows, searches, prints,
 * saves, opens and exports them. ReportFixture opens a project and catches the report the window
 * would show; a test then hands it to a ReportPreview of its own, together with the fixture's
 * prompts, and works the buttons or calls the methods behind them. File names are queued in
 * prompts.files before the click that asks for one. The print system is started once and shared by
 * the whole run, and what is printed is read back from the PDF it writes.
 */
#include "MainWindowFixture.h"
#include "PrivateCups.h"
#include "support/StoredRecords.h"
#include "support/TestApplication.h"
#include "support/TestArchive.h"
#include "support/TestFiles.h"

#include "core/lang/LangIndex.h"
#include "core/project/ProjectStore.h"
#include "core/report/ReportFile.h"
#include "core/tables/GridModel.h"
#include "ui/report/ReportPageView.h"
#include "ui/report/ReportPreview.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// The main window with a project of `rows` moisture and 3 calibration records open, in English,
// the reports it makes kept instead of shown.
struct ReportFixture : MainWindowFixture
{
    std::unique_ptr<MainWindow> w;
    // Reports in the order they were made; the number of entries tells whether the command made
    // one at all.
    QList<PreparedReport> shown;

    explicit ReportFixture(int rows = 120)
    {
        // The language has to be in the settings before the window is built, because the tests
        // compare English texts.
        setEntry("Config", "LangId", "Eng");
        MainWindow::Options o = options();
        // Takes the place of the preview window, so the command returns with the report copied
        // into shown and no window to close. The lambda holds this, so the fixture must stay where
        // it was built.
        o.showReport = [this](const PreparedReport &r) { shown.append(r); };
        w = std::make_unique<MainWindow>(o);
        const QString path = dir.filePath("Test.hygo");
        const TestArchive archive{.moisture = rows, .calibration = 3, .numberEachKind = true};
        // The project is opened through the store, without a file dialog, so no answer is used up
        // and prompts stays empty for the test. If the file cannot be written, the window is left
        // without a project.
        if (writeFile(path, projectFile(archive.records(), "", "Pine")))
            w->store().openProject(path);
    }

    // Opens the moisture page first, as the command refuses pages that have no table. It returns
    // the first report the fixture ever caught, so a second call would give that one again; if
    // none was made, value(0) gives an empty report instead of failing.
    PreparedReport report()
    {
        w->setOpenPage(PageW);
        part<QAction>(*w, "ActionReport")->trigger();
        return shown.value(0);
    }
};

} // namespace

class ReportPreviewTest : public QObject
{
    Q_OBJECT

    // Set up before anything asks for a printer: the print support asks the scheduler once.
    std::unique_ptr<PrivateCups> m_cups;

private Q_SLOTS:
    // QTest runs this before the first test and cleanupTestCase after the last. Only the printing
    // test asks whether the print system came up, so the others do not fail for want of it.
    void initTestCase() { m_cups = std::make_unique<PrivateCups>(); }
    void cleanupTestCase() { m_cups.reset(); }

    // The comment page has no table to report on, so the command answers with a message that has
    // just an Ok button, and no report reaches shown.
    void theCommandNeedsATablePage()
    {
        ReportFixture f;
        f.w->setOpenPage(PageComment);
        part<QAction>(*f.w, "ActionReport")->trigger();
        QCOMPARE(f.shown.size(), 0);
        QCOMPARE(f.prompts.asked.size(), 1);
        QCOMPARE(f.prompts.asked.front().text,
                 QString("Select page \"Humidity measurements\" or \"Graduation mode\""));
        QCOMPARE(f.prompts.asked.front().buttons, QList<Prompts::Button>{Prompts::Button::Ok});
    }

    void theCommandShowsTheReportThenSaysSo()
    {
        ReportFixture f;
        const PreparedReport report = f.report();
        // No block selected: no question.
        QVERIFY2(f.prompts.asked.isEmpty(), qPrintable(f.prompts.asked.value(0).text));
        QVERIFY(report.pages.size() >= 3);
        QCOMPARE(f.w->statusText(),
                 QString("Report made of project \"Test\". Tab \"Humidity measurements\""));

        // A block of rows, and Yes to the question, prints just those rows on one page.
        part<QTableView>(*f.w, "StringGridW")
            ->selectionModel()
            ->select(QItemSelection(f.w->gridModel(ProjectTable::W)->index(4, 0),
                                    f.w->gridModel(ProjectTable::W)->index(6, 8)),
                     QItemSelectionModel::ClearAndSelect);
        // The selection runs from row 4 to row 6, counted from 0, which makes 6 - 4 + 1 = 3 rows
        // over all nine columns.
        f.prompts.expect("Make the report of the selected block?", Prompts::Button::Yes);
        part<QAction>(*f.w, "ActionReport")->trigger();
        QCOMPARE(f.shown.size(), 2);
        // Entry 0 is the report of the whole table made above; entry 1 is the block's.
        QCOMPARE(f.shown[1].pages.size(), 1);
        int rows = 0;
        // Each record is of pine and its row prints the name in one cell, so counting the cells
        // that read exactly "Pine" counts the printed rows.
        for (const PreparedCell &cell : f.shown[1].pages.front().cells)
            rows += cell.text() == "Pine";
        QCOMPARE(rows, 3);
    }

    void navigationZoomAndFind()
    {
        ReportFixture f;
        ReportPreview preview(f.report(), f.prompts, LangEnglish);
        const int pages = preview.pageCount();
        QCOMPARE(preview.m_pagesLabel->text(), QString("/ %1").arg(pages));
        QVERIFY(!preview.m_priorButton->isEnabled());

        QTest::mouseClick(preview.m_nextButton, Qt::LeftButton);
        QCOMPARE(preview.currentPage(), 1);
        // The box counts pages from 1 as the user does, currentPage() from 0: page 1 shows as 2.
        QCOMPARE(preview.m_pageBox->value(), 2);
        QTest::mouseClick(preview.m_lastButton, Qt::LeftButton);
        QCOMPARE(preview.currentPage(), pages - 1);
        QVERIFY(!preview.m_nextButton->isEnabled());
        // Setting the box turns the page just as the buttons do, so the view follows from either
        // side.
        preview.m_pageBox->setValue(2);
        QCOMPARE(preview.currentPage(), 1);
        QTest::mouseClick(preview.m_firstButton, Qt::LeftButton);
        QCOMPARE(preview.currentPage(), 0);

        QCOMPARE(preview.zoom(), 1.0);
        QTest::mouseClick(preview.m_zoomInButton, Qt::LeftButton);
        QCOMPARE(preview.zoom(), 1.5);
        QCOMPARE(preview.m_zoomBox->currentText(), QString("150%"));
        preview.zoomOut();
        preview.zoomOut();
        // One step in and two out end at 0.75 and not at 0.5, so the steps are not all of one
        // size.
        QCOMPARE(preview.zoom(), 0.75);

        // "Pine" is on every row: every page has matches, and next goes from page to page.
        preview.find("pine");
        // The search ignores case: "pine" finds "Pine", at least once for each of the 120 records.
        QVERIFY(preview.matches().size() >= 120);
        QCOMPARE(preview.currentMatch(), 0);
        QCOMPARE(preview.m_findLabel->text(), QString("1 of %1").arg(preview.matches().size()));
        // The search goes round: before the first match comes the last one, on the last page, and
        // the step after that returns to the first.
        preview.findPrevious();
        QCOMPARE(preview.currentMatch(), int(preview.matches().size()) - 1);
        QCOMPARE(preview.currentPage(), pages - 1);
        preview.findNext();
        QCOMPARE(preview.currentPage(), 0);
        preview.find("no such text");
        QVERIFY(preview.matches().isEmpty());
        QCOMPARE(preview.m_findLabel->text(), QString("Not found"));
        QVERIFY(!preview.m_findNextButton->isEnabled());
    }

    void findBringsTheCurrentMatchIntoView()
    {
        ReportFixture f;
        ReportPreview preview(f.report(), f.prompts, LangEnglish);
        // Kept small so that a page at three times its size is far larger than the viewport and a
        // match can really be out of sight.
        preview.resize(500, 400);
        preview.show();
        // Until the window is shown and laid out, the viewport's size says nothing about what a
        // user sees.
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.setZoom(3.0);
        auto *scroll = preview.findChild<QScrollArea *>("scrPage");
        auto *view = qobject_cast<ReportPageView *>(scroll->widget());
        QVERIFY(view);
        // The scroll area moves the page inside the viewport, so the page's position is the scroll
        // offset with its sign turned. A page at y = -700 shows its part from y = 700 down.
        const auto shownArea = [&] { return QRect(-view->pos(), scroll->viewport()->size()); };

        // The last match on the first page sits near its bottom, far out of a 3x view's top.
        preview.find("pine");
        // Walks to the last match of page 0. Matches follow the order of the pages, so the loop
        // may stop at the first one of another page: with pages 0, 0, 0, 1 it ends at 2.
        int last = 0;
        while (last + 1 < preview.matches().size() && preview.matches()[last + 1].page == 0)
            ++last;
        // find() has made match 0 the current one, so it takes exactly `last` steps to get there.
        for (int i = 0; i < last; ++i)
            preview.findNext();
        QCOMPARE(preview.currentMatch(), last);
        QCOMPARE(preview.currentPage(), 0);
        // Checked again and again up to the time limit, because the scrolling may come only when
        // the event loop runs. The middle of the cell has to be in view, not all of it.
        QTRY_VERIFY_WITH_TIMEOUT(shownArea().contains(view->cellArea(preview.matches()[last].cell).center()),
                                 ConditionWaitMs);

        // And back to the first one, at the top.
        preview.find("pine");
        // A new search for the same text starts over at match 0, so the view has to scroll back up
        // as well.
        QTRY_VERIFY_WITH_TIMEOUT(shownArea().contains(view->cellArea(preview.matches()[0].cell).center()),
                                 ConditionWaitMs);
        QCOMPARE(preview.m_findLabel->text(), QString("1 of %1").arg(preview.matches().size()));
    }

    void printingGoesThroughThePrintSystem()
    {
        QVERIFY2(m_cups->ok(), qPrintable(m_cups->error()));
        ReportFixture f;
        ReportPreview preview(f.report(), f.prompts, LangEnglish);

        // The dialog offers the print system's queues.
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(PrivateCups::Queue));
        QPrinter printer(QPrinter::HighResolution);
        {
            // The dialog is only built, never shown, which is enough for its list of printers to
            // be filled. Its block ends before the printer is set up and used, so the dialog no
            // longer refers to it by then.
            QPrintDialog dialog(&printer);
            bool listed = false;
            for (const QComboBox *box : dialog.findChildren<QComboBox *>())
                listed = listed || box->findText(PrivateCups::Queue) >= 0;
            QVERIFY(listed);
        }

        // The queue is chosen before setUpPrinter and printTo, so that both work on the printer
        // that will get the job.
        printer.setPrinterName(PrivateCups::Queue);
        preview.setUpPrinter(printer);
        preview.printTo(printer);
        // A file with bytes in it may still be growing, so the print system has to be idle as well
        // before the PDF is read.
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo(m_cups->outputFile()).size() > 0 && m_cups->idle(),
                                  qPrintable(m_cups->log()), ConditionWaitMs);

        const QString info = m_cups->run("pdfinfo", {m_cups->outputFile()});
        // The number of sheets must match the preview's pages. pdfinfo pads its columns with
        // spaces, hence the " +", and the line end keeps 3 from matching 30.
        QVERIFY2(info.contains(QRegularExpression(QString("Pages: +%1\\n").arg(preview.pageCount()))),
                 qPrintable(info));
        QString text = m_cups->run("pdftotext", {"-layout", m_cups->outputFile(), "-"});
        QVERIFY2(text.contains("The measured moisture value."), qPrintable(text.left(500)));
        QVERIFY(text.contains("Pine"));
        // The footer's "3 / 3", as the PDF's text reads it back.
        QVERIFY2(text.contains(QRegularExpression(QString("\\b%1 */ *%1\\b").arg(preview.pageCount()))),
                 qPrintable(text.right(800)));
    }

    void saveThenOpenGivesTheSamePages()
    {
        ReportFixture f;
        const PreparedReport report = f.report();
        ReportPreview preview(report, f.prompts, LangEnglish);
        const QString path = f.dir.filePath("saved.hygorep");
        f.prompts.files.enqueue(path);
        QTest::mouseClick(preview.m_saveButton, Qt::LeftButton);
        QVERIFY(QFile::exists(path));

        // Another report in the window, then the saved one opened over it.
        ReportPreview other(PreparedReport{report.pageSize, {report.pages.front()}}, f.prompts, LangEnglish);
        // The other preview holds only the first page of the report, so if it equals the whole
        // report after this, that can only have come from the file.
        f.prompts.files.enqueue(path);
        QTest::mouseClick(other.m_openButton, Qt::LeftButton);
        QVERIFY(other.report() == report);
        QCOMPARE(other.pageCount(), int(report.pages.size()));
        QVERIFY(f.prompts.asked.isEmpty());
    }

    void aDamagedOrForeignFileIsRefused()
    {
        ReportFixture f(5);
        const PreparedReport report = f.report();
        ReportPreview preview(report, f.prompts, LangEnglish);
        const QString damaged = f.dir.filePath("damaged.hygorep");
        QVERIFY(saveReportFile(report, damaged) == ReportFileError::None);
        // The file was a good report until its last 7 bytes were cut off, so it still begins like
        // one and the damage has to be noticed further on.
        QVERIFY(writeFile(damaged, readBytes(damaged).chopped(7)));
        f.prompts.files.enqueue(damaged);
        // The second file is sound but of another kind, a project. The two names are taken in the
        // order queued, one by each openReport() call.
        f.prompts.files.enqueue(f.dir.filePath("Test.hygo"));
        preview.openReport();
        preview.openReport();
        QCOMPARE(f.prompts.asked.size(), 2);
        QVERIFY(f.prompts.asked[0].text.startsWith("Report file \""));
        QVERIFY(f.prompts.asked[1].text.endsWith("is not a saved report"));
        QCOMPARE(f.prompts.asked[1].icon, Prompts::Icon::Warning);
        // A refused file must not disturb the report already shown.
        QVERIFY(preview.report() == report);
    }

    void exportsWriteTheChosenFormat()
    {
        ReportFixture f(5);
        ReportPreview preview(f.report(), f.prompts, LangEnglish);
        const QString pdf = f.dir.filePath("quick.pdf");
        const QString text = f.dir.filePath("out.txt");
        f.prompts.files.enqueue(pdf);
        QTest::mouseClick(preview.m_quickExportButton, Qt::LeftButton);
        QVERIFY(readBytes(pdf).startsWith("%PDF"));
        // The ending of the chosen name decides the format: with .txt the export writes text that
        // can be searched for a wood's name.
        f.prompts.files.enqueue(text);
        QTest::mouseClick(preview.m_exportButton, Qt::LeftButton);
        QVERIFY(QString::fromUtf8(readBytes(text)).contains("Pine"));
        // Quick export writes PDF only.
        f.prompts.files.enqueue(f.dir.filePath("quick.gif"));
        // A name with another ending is refused with one message, and nothing is written under it.
        preview.quickExport();
        QCOMPARE(f.prompts.asked.size(), 1);
        QVERIFY(!QFile::exists(f.dir.filePath("quick.gif")));
    }
};

QTEST_MAIN(ReportPreviewTest)
#include "test_report_preview.moc"
