/*
 * Tests the main window as a whole: first start and language choice, stored settings, layout,
 * tables, help, language switching and the order of steps at exit. Each test makes a
 * MainWindowFixture, may put entries into its settings, and then builds the window, because the
 * entries are read while the window starts. Results are read from named child widgets, from the
 * settings entries, and from what the fixture records: language dialogs, prompts, exit codes and
 * steps. Tests that need hooks or options of their own change f.options() and construct MainWindow
 * directly instead of calling f.make().
 */
#include "MainWindowFixture.h"
#include "support/TestApplication.h"

#include "core/lang/LangFiles.h"
#include "core/lang/LangIndex.h"
#include "core/project/ProjectStore.h"
#include "core/tables/GridModel.h"
#include "ui/lang/LanguageDialog.h"
#include "ui/main/MainPages.h"
#include "ui/main/MainStatusLine.h"
#include "ui/main/MessageHistoryWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <numeric>

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    static QStringList menuTitles(MainWindow &w)
    {
        QStringList titles;
        for (QAction *a : w.menuBar()->actions())
            titles << a->text();
        return titles;
    }
    // Adds the header's section sizes, which count even where columns reach past the visible part
    // of the table.
    static int columnSum(QTableView *grid)
    {
        int sum = 0;
        for (int i = 0; i < grid->model()->columnCount(); ++i)
            sum += grid->horizontalHeader()->sectionSize(i);
        return sum;
    }

private Q_SLOTS:
    // With nothing stored, the window has to ask for the language, use its defaults and write the
    // first entries and files itself.
    void firstStartWithNoSettingsFile()
    {
        MainWindowFixture f;
        auto w = f.make(LangRussian);
        QCOMPARE(f.languageDialogs, 1);
        const QRect screen = w->screen()->geometry();
        // Centred with the default size of 500 by 400: on a screen of 1920 by 1080 the left edge
        // is at 710 and the top at 340.
        QCOMPARE(w->geometry(), QRect((screen.width() - 500) / 2, (screen.height() - 400) / 2, 500, 400));
        QCOMPARE(w->openPage(), PageComment);
        QVERIFY(part<QAction>(*w, "itmConfReportAddProjComment")->isChecked());
        QVERIFY(!part<QAction>(*w, "itmConfReportAddComments")->isChecked());
        QVERIFY(!part<QAction>(*w, "itmConfReportAutoWidth")->isChecked());
        QVERIFY(!part<QAction>(*w, "ActionEEPROMRead")->isVisible());
        QVERIFY(QFileInfo(f.dir.filePath("Project")).isDir());
        // The stored folder ends with a slash, so a file name can be appended to it directly.
        QCOMPARE(f.entry("Projects", "LastProjectDir"), f.dir.path() + "/Project/");
        QCOMPARE(f.entry("Config", "Uses"), QString("1"));
        QCOMPARE(f.entry("Config", "LangId"), QString("Rus"));
        // Both language files were written and every caption shows its built-in text.
        QVERIFY(QFileInfo::exists(f.dir.filePath("Language/Russian.ini")));
        QVERIFY(QFileInfo::exists(f.dir.filePath("Language/English.ini")));
        QCOMPARE(menuTitles(*w), (QStringList{"Файл", "Прибор", "Правка", "Параметры", "Помощь"}));
        QCOMPARE(w->windowTitle(), QString("HYGO"));
        QCOMPARE(w->historyWindow()->windowTitle(), QString("История сообщений в статус-строке"));
        // The language command's message does not stay on the status line at start-up.
        QCOMPARE(w->statusText(), QString());
        QVERIFY(f.prompts.asked.isEmpty());
    }

    void firstStartDialogChoiceIsPersisted()
    {
        MainWindowFixture f;
        MainWindow::Options o = f.options();
        o.chooseLanguage = {}; // the real dialog
        // The dialog is modal and runs its own event loop inside the MainWindow constructor, which
        // does not return until it is closed. The click therefore has to be scheduled before the
        // window is constructed; the timer fires in the dialog's loop.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<LanguageDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Neither language is preselected, so the choice stored below can come only from the
            // click.
            QVERIFY(!dialog->m_russianButton->isChecked() && !dialog->m_englishButton->isChecked());
            dialog->m_englishButton->click();
        });
        {
            MainWindow w(o);
            QCOMPARE(w.environment().language(), quint8(LangEnglish));
            QCOMPARE(menuTitles(w).front(), QString("File"));
        }
        // Read after the first window is gone, so the choice must have reached the settings and
        // not just the running program.
        QCOMPARE(f.entry("Config", "LangId"), QString("Eng"));
        auto again = f.make();
        QCOMPARE(f.languageDialogs, 0); // no dialog at the next start
    }

    void dialogClosedWithoutChoiceGivesEnglish()
    {
        MainWindowFixture f;
        auto w = f.make(2); // the dialog applies nothing
        QCOMPARE(w->environment().language(), quint8(LangEnglish));
        QCOMPARE(menuTitles(*w).front(), QString("File"));
    }

    // The stored value is compared with its exact case: "Rus" gives Russian, while "rus", an
    // unknown name and an empty value all give English. An entry that is present but empty still
    // counts as a choice, so no dialog opens.
    void languageSetting_data()
    {
        QTest::addColumn<QString>("langId");
        QTest::addColumn<int>("lang");
        QTest::newRow("Rus") << "Rus" << int(LangRussian);
        QTest::newRow("Eng") << "Eng" << int(LangEnglish);
        QTest::newRow("rus, other case") << "rus" << int(LangEnglish);
        QTest::newRow("anything else") << "Deutsch" << int(LangEnglish);
        QTest::newRow("empty") << "" << int(LangEnglish);
    }
    void languageSetting()
    {
        QFETCH(QString, langId);
        QFETCH(int, lang);
        MainWindowFixture f;
        f.setEntry("Config", "LangId", langId);
        auto w = f.make();
        QCOMPARE(f.languageDialogs, 0);
        QCOMPARE(int(w->environment().language()), lang);
        // The two menu entries are checked as a pair, so that the mark stands beside the current
        // language and not beside the other.
        QCOMPARE(part<QAction>(*w, "ActionLangEng")->isChecked(), lang == LangEnglish);
        QCOMPARE(part<QAction>(*w, "ActionLangRus")->isChecked(), lang == LangRussian);
    }

    // Page names must match in case: "w" and "Table" fall back to the comment page. For the EEPROM
    // command both "Y" and "Yes" count as yes, while "N" and a small "y" do not.
    void storedSettingsAreApplied_data()
    {
        QTest::addColumn<QString>("openTab");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("eeprom");
        QTest::addColumn<bool>("eepromVisible");
        QTest::newRow("W") << "W"
                           << "TabSheetW"
                           << "Y" << true;
        QTest::newRow("Grad") << "Grad"
                              << "TabSheetGrad"
                              << "N" << false;
        QTest::newRow("w, other case") << "w"
                                       << "TabSheetComment"
                                       << "Yes" << true;
        QTest::newRow("junk") << "Table"
                              << "TabSheetComment"
                              << "y" << false;
    }
    void storedSettingsAreApplied()
    {
        QFETCH(QString, openTab);
        QFETCH(QString, page);
        QFETCH(QString, eeprom);
        QFETCH(bool, eepromVisible);
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        f.setEntry("FormMain", "OpenTab", openTab);
        f.setEntry("Debug", "EEPROM", eeprom);
        f.setEntry("Config", "ReportAutoWidth", "Yes");
        auto w = f.make();
        QCOMPARE(part<QTabWidget>(*w, "PageControl1")->currentWidget()->objectName(), page);
        QCOMPARE(part<QAction>(*w, "ActionEEPROMRead")->isVisible(), eepromVisible);
        QVERIFY(part<QAction>(*w, "itmConfReportAutoWidth")->isChecked());
    }

    // The window is not closed here, so the entries must be written by the commands themselves.
    // The project comment is on by default and turns to N; the record comments are off and turn to
    // Y.
    void reportOptionsAreWrittenAtOnce()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        auto w = f.make();
        part<QAction>(*w, "itmConfReportAddProjComment")->trigger();
        QCOMPARE(f.entry("Config", "ReportAddProjComment"), QString("N"));
        part<QAction>(*w, "itmConfReportAddComments")->trigger();
        QCOMPARE(f.entry("Config", "ReportAddComments"), QString("Y"));
    }

    // A width of 5000 is cut to the screen's, and with a window that wide the stored left of 300
    // has to become 0. The height was not stored and keeps its default of 400, so on a screen 1080
    // high the top ends at 1080 - 400 - 25 = 655.
    void storedGeometryIsClamped()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        f.setEntry("FormMain", "Width", "5000");
        f.setEntry("FormMain", "Left", "300");
        f.setEntry("FormMain", "Top", "5000");
        auto w = f.make();
        const QRect screen = w->screen()->geometry();
        QCOMPARE(w->geometry().width(), screen.width());
        QCOMPARE(w->geometry().left(), 0);
        QCOMPARE(w->geometry().top(), screen.height() - 400 - 25);
    }

    // Runs the program three times on one settings file: closed while maximised, closed in normal
    // size, then started maximised again to see that the normal position survives underneath.
    void maximisedStateIsKeptAcrossARestart()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        {
            auto w = f.make();
            w->setGeometry(40, 50, 420, 300);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            w->showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(w->isMaximized(), ConditionWaitMs);
            QVERIFY(w->close());
        }
        QCOMPARE(f.exitCodes, QList<int>{0});
        QCOMPARE(f.entry("FormMain", "Maximized"), QString("1"));
        QCOMPARE(f.entry("FormMain", "Left"), QString("<none>")); // never written: it was maximised
        // This run closes in normal size, which stores a Left entry for the third run to find.
        f.setEntry("FormMain", "Maximized", "0");
        {
            auto w = f.make();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            w->close();
        }
        f.setEntry("FormMain", "Maximized", "1");
        const QString left = f.entry("FormMain", "Left");
        auto w = f.make();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY_WITH_TIMEOUT(w->isMaximized(), ConditionWaitMs);
        // While the window is maximised, geometry() gives the maximised place; normalGeometry()
        // holds the one it will go back to.
        QCOMPARE(QString::number(w->normalGeometry().left()), left);
        w->showNormal();
        QTRY_COMPARE_WITH_TIMEOUT(QString::number(w->geometry().left()), left, ConditionWaitMs);
    }

    void tablesAndHeadings()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        auto w = f.make();
        QCOMPARE(w->gridModel(ProjectTable::W)->columnCount(), 9);
        QCOMPARE(w->gridModel(ProjectTable::Grad)->columnCount(), 5);
        // The last two of the nine columns have empty headings, so a comparison of the visible
        // titles alone would miss them.
        QStringList w0;
        for (int i = 0; i < 9; ++i)
            w0 << w->gridModel(ProjectTable::W)->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(w0, (QStringList{"Date", "Time", "Number", "Material", "Humidity, %", "Sensor",
                                  "Measurements", "", ""}));
        QCOMPARE(w->gridModel(ProjectTable::Grad)->headerData(3, Qt::Horizontal).toString(),
                 QString("Delta T, mks"));
    }

    // The table takes two thirds of its page unless the user has set a height of his own; 50 is the
    // earlier versions' default, which every old settings file holds.
    void tableHeights_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<int>("expected"); // 0: the default share
        // A null QString stands for an entry that is not written at all, which differs from an
        // empty one; the test checks isNull for that reason.
        QTest::newRow("none stored") << QString() << false << 0;
        QTest::newRow("old default") << QString("50") << false << 0;
        QTest::newRow("none stored, maximised") << QString() << true << 0;
        QTest::newRow("user's own") << QString("120") << false << 120;
    }

    void tableHeights()
    {
        QFETCH(QString, stored);
        QFETCH(bool, maximized);
        QFETCH(int, expected);
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        f.setEntry("FormMain", "OpenTab", "W");
        if (maximized)
            f.setEntry("FormMain", "Maximized", "1");
        if (!stored.isNull())
            f.setEntry("FormMain", "HeightStringGridW", stored);
        auto w = f.make();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *splitter = part<QSplitter>(*w, "SplitterW");
        QTableView *grid = part<QTableView>(*w, "StringGridW");
        QCOMPARE(part<QLabel>(*w, "MemoCommentWCaption")->text(), QString("Comment to the selected record"));
        // The table's percentage of the height that the two panes divide, without the handle. Two
        // thirds gives 66 in whole numbers, as with 200 of 300 pixels; the range of 60 to 70
        // leaves room for rounding and size limits. As a lambda it is worked out again at each
        // retry.
        const auto share = [&] {
            return grid->height() * 100 / (splitter->height() - splitter->handleWidth());
        };
        if (expected > 0)
            QTRY_COMPARE_WITH_TIMEOUT(grid->height(), expected, ConditionWaitMs);
        else
            QTRY_VERIFY2_WITH_TIMEOUT(share() >= 60 && share() <= 70, qPrintable(QString::number(share())),
                                      ConditionWaitMs);
        // Until the user moves a splitter, what was stored stays stored (0: the default share);
        // the calibration page was never shown.
        auto *pages = part<MainPages>(*w, "PageControl1");
        QCOMPARE(pages->tableHeight(ProjectTable::W), expected);
        QCOMPARE(pages->tableHeight(ProjectTable::Grad), 0);
        // A height the user sets is the one kept.
        QSplitterHandle *handle = splitter->handle(1);
        // Drags the handle 30 pixels down, from y 2 to y 32 in its own coordinates. Real mouse
        // events are used because the window has to tell a user's move from its own resizing.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(handle, QPoint(2, 32));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(2, 32));
        QVERIFY(w->close());
        QCOMPARE(f.entry("FormMain", "HeightStringGridGrad"), QString("0"));
        // Closing hides the window but does not destroy it, so the table can still be asked for
        // the height it really got.
        QCOMPARE(f.entry("FormMain", "HeightStringGridW"), QString::number(grid->height()));
    }

    // Shares are stored in units of 1/100000 of the usable width, so 50000 is half. The shares
    // need not add up to the whole.
    void columnWidthsFollowTheStoredShares()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        f.setEntry("FormMain", "OpenTab", "W");
        f.setEntry("FormMain", "WidthStringGridW_0", "50000");
        auto w = f.make();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTableView *grid = part<QTableView>(*w, "StringGridW");
        // The widths are shared out over the viewport less 11 pixels.
        const int usable = grid->viewport()->width() - 11;
        QCOMPARE(grid->horizontalHeader()->sectionSize(0), usable / 2);
        // The other columns keep their default shares: all but the date's 18%.
        QVERIFY(qAbs(columnSum(grid) - (usable / 2 + usable * 82000 / 100000)) <= 1);

        // Switching to the comment page leaves the widths alone; back on the table they are applied.
        grid->horizontalHeader()->resizeSection(0, 30);
        w->setOpenPage(PageComment);
        QCOMPARE(grid->horizontalHeader()->sectionSize(0), 30);
        w->setOpenPage(PageW);
        QCOMPARE(grid->horizontalHeader()->sectionSize(0), usable / 2);

        // A click on the table, with no column resized, rewrites every share of that table.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        for (int i = 0; i < 9; ++i)
            QVERIFY(f.entry("FormMain", QByteArray("WidthStringGridW_") + QByteArray::number(i)) != "<none>");
        // The calibration table has its own entries and was not clicked, so nothing may be written
        // for it.
        QCOMPARE(f.entry("FormMain", "WidthStringGridGrad_0"), QString("<none>"));
        // The click was at 5 within the viewport, while the remembered point is measured from the
        // table's own edge; the viewport's offset makes up the difference.
        QCOMPARE(w->lastMouseDown().x(), 5 + grid->viewport()->x());
    }

    void layoutFollowsTheClientSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest") << QSize(300, 200);
        QTest::newRow("default") << QSize(500, 400);
        QTest::newRow("wide") << QSize(1100, 700);
    }

    // Recomputes the place of each main part from the client size and compares it with the
    // widgets. The three sizes show that the fixed margins stay and only the flexible parts grow.
    void layoutFollowsTheClientSize()
    {
        QFETCH(QSize, size);
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        auto w = f.make();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->resize(size);
        // The progress bar and the cancel button have to be on show to be measured, hence a
        // running progress and the reading state.
        part<MainStatusLine>(*w, "StatusBar1")->showProgress(100);
        w->setReading(true);
        const auto *client = w->centralWidget();
        const QRect line = part<QStatusBar>(*w, "StatusBar1")->geometry();
        // The client area of the rule is the central widget with the status line below it.
        QTRY_COMPARE_WITH_TIMEOUT(client->width(), w->width(), ConditionWaitMs);
        const int cw = client->width();
        const int ch = client->height() + line.height();
        QCOMPARE(line, QRect(client->x(), client->y() + ch - 23, cw, 23));
        QCOMPARE(part<QFrame>(*w, "PanelButtonMenu")->geometry(), QRect(0, 0, cw, 33));
        const QWidget *pages = part<QTabWidget>(*w, "PageControl1");
        // With cw 500 and ch 380 the pages lie at 6, 40 and measure 490 by 312: 380 less 40 above,
        // 23 for the status line and 5 between them.
        QCOMPARE(pages->geometry(), QRect(6, 40, cw - 10, ch - 40 - 23 - 5));

        // Within the line: the text panel, then panels of 140 and 20 pixels, and 20 to spare.
        const int panel0 = cw - 140 - 20 - 20;
        // Gives a widget's rectangle relative to the status line's corner. The widget may sit in a
        // nested parent, so its origin is mapped to the window first, in whose coordinates the
        // line's corner is given.
        const auto placed = [&](const char *name) {
            const QWidget *widget = part<QWidget>(*w, name);
            return QRect(widget->mapTo(w.get(), QPoint()) - line.topLeft(), widget->size());
        };
        QCOMPARE(placed("ProgressBar1"), QRect(panel0 + 3, 4, 135, 17));
        QCOMPARE(placed("ShapeLink"), QRect(panel0 + 140 + 7, 7, 8, 8));
        const QRect cancel = placed("btnCancelRead");
        QCOMPARE(cancel.left(), panel0 - 70);
        // right() is the last column inside the rectangle, so the button is 70 wide and touches
        // the end of the text panel: 250 to 319 when the panel is 320 wide.
        QCOMPARE(cancel.right(), panel0 - 1);
        QVERIFY(placed("sbStatus").right() < cancel.left());

        w->setReading(false);
        QVERIFY(!part<QWidget>(*w, "btnCancelRead")->isVisible());
        QVERIFY(!part<QWidget>(*w, "ProgressBar1")->isVisible());
        // The link shape must not shift when the bar and the button beside it disappear.
        QCOMPARE(placed("ShapeLink").topLeft(), QPoint(panel0 + 147, 7));
    }

    void longStatusTextEndsInAnEllipsis()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        auto w = f.make();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *line = part<MainStatusLine>(*w, "StatusBar1");
        auto *button = part<QPushButton>(*w, "sbStatus");
        // 12 characters repeated 20 times make 240, more than the line can show in the default
        // window.
        const QString text = QString("Data & more ").repeated(20);
        line->setText(text);
        QCOMPARE(line->text(), text);
        QCOMPARE(button->toolTip(), text);
        QVERIFY2(button->text().endsWith(QChar(0x2026)), qPrintable(button->text()));
        // A push button takes a single & as the mark of an access key and does not draw it, so the
        // line doubles it for the button. The text and the tool tip keep the single one.
        QVERIFY(button->text().startsWith("Data && more"));
        line->setText("Short & plain");
        QCOMPARE(button->text(), QString("Short && plain"));
    }

    // The read command has two keys. Ctrl+R is sent to the window and Alt+R to the comment box,
    // which shows that the second also works while a text field receives the key.
    void readShortcuts()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        auto w = f.make();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        QSignalSpy spy(part<QAction>(*w, "ActionGaugeRead"), &QAction::triggered);
        QTest::keyClick(w.get(), Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(part<QPlainTextEdit>(*w, "MemoComment"), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(part<QAction>(*w, "ActionNewFile")->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(part<QAction>(*w, "ActionOpen")->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(part<QAction>(*w, "ActionSave")->shortcut(), QKeySequence("Ctrl+S"));
        QVERIFY(!part<QAction>(*w, "ActionUndo")->isEnabled() &&
                !part<QAction>(*w, "ActionRedo")->isEnabled());
    }

    // The fixture records the address of each opened guide as a step. F1 and the menu command must
    // lead to the same page, and F1 after the switch to Russian to the other one, without a
    // restart.
    void helpOpensTheGuide()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        auto w = f.make();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTest::keyClick(w.get(), Qt::Key_F1);
        part<QAction>(*w, "ActionHelpChm")->trigger();
        part<QAction>(*w, "ActionLangRus")->trigger();
        QTest::keyClick(w.get(), Qt::Key_F1);
        QCOMPARE(f.steps.size(), 3);
        QCOMPARE(f.steps[0], f.steps[1]);
        QVERIFY2(f.steps[0].endsWith("Help/en/index.html"), qPrintable(f.steps[0]));
        QVERIFY2(f.steps[2].endsWith("Help/ru/index.html"), qPrintable(f.steps[2]));
    }

    // With nothing to show web pages the desktop opens nothing: the program says where the guide is.
    void helpWithoutABrowserSaysWhereTheGuideIs_data()
    {
        QTest::addColumn<QString>("langId");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<QString>("says");
        QTest::newRow("English") << "Eng"
                                 << "Help/en/index.html"
                                 << "The user guide could not be opened: no program to show web pages was "
                                    "found. The guide is here:\n";
        QTest::newRow("Russian") << "Rus"
                                 << "Help/ru/index.html"
                                 << "Не удалось открыть руководство пользователя: не найдена программа для "
                                    "просмотра веб-страниц. Руководство находится здесь:\n";
    }
    void helpWithoutABrowserSaysWhereTheGuideIs()
    {
        QFETCH(QString, langId);
        QFETCH(QString, guide);
        QFETCH(QString, says);
        MainWindowFixture f;
        f.setEntry("Config", "LangId", langId);
        MainWindow::Options o = f.options();
        // Declared before the window, so it outlives the callback that refers to it.
        QStringList opened;
        // Returning false reports that nothing could be opened, which is what makes the window
        // show its message.
        o.openUrl = [&opened](const QUrl &url) {
            opened << url.toLocalFile();
            return false;
        };
        MainWindow w(std::move(o));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        QCOMPARE(opened.size(), 1);
        QVERIFY2(opened[0].endsWith(guide), qPrintable(opened[0]));
        QCOMPARE(f.prompts.asked.size(), 1);
        // The message names the very path that was tried, written with the platform's separators
        // so that the user can copy it.
        QCOMPARE(f.prompts.asked[0].text, says + QDir::toNativeSeparators(opened[0]));
        QCOMPARE(f.prompts.asked[0].caption, w.windowTitle());
    }

    // Menus, tabs, table headings, tool tips and the history's title change at once, although the
    // message speaks of a restart. That message already comes in the new language, so the captions
    // must be switched before it is composed.
    void switchingLanguageFromTheMenu()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        auto w = f.make();
        part<QAction>(*w, "ActionLangRus")->trigger();
        QCOMPARE(menuTitles(*w).front(), QString("Файл"));
        QCOMPARE(part<QTabWidget>(*w, "PageControl1")->tabText(1), QString("Измерения влажности"));
        QCOMPARE(w->gridModel(ProjectTable::W)->headerData(0, Qt::Horizontal).toString(), QString("Дата"));
        QCOMPARE(w->statusText(), QString("Выбран русский язык. Перезапустите программу"));
        QCOMPARE(f.entry("Config", "LangId"), QString("Rus"));
        QCOMPARE(w->historyWindow()->windowTitle(), QString("История сообщений в статус-строке"));
        // A history line begins with the time, so its end alone can be compared.
        QVERIFY(w->historyWindow()->historyLines().last().endsWith(
            ": Выбран русский язык. Перезапустите программу"));
        QCOMPARE(part<QAction>(*w, "ActionUndo")->toolTip(), QString("Отмена последнего действия"));
        QCOMPARE(part<QAction>(*w, "ActionNewFile")->toolTip(), QString("Новый проект"));
    }

    // Qt's own texts, here its message box's buttons, speak the interface language from the start
    // and follow each switch.
    void qtButtonsFollowTheLanguage()
    {
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
            QSKIP("Qt's Russian translation (qtbase_ru.qm) is not installed: scripts/install-deps installs "
                  "qt6-translations-l10n");
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Rus");
        auto w = f.make();
        // Makes a new message box at each call, so its buttons get their texts under the language
        // then in force. The role tells which button is which without relying on the caption, and
        // the & of the access key is removed before comparing.
        const auto yesAndNo = [&w] {
            QMessageBox box(QMessageBox::Question, w->windowTitle(), "?", QMessageBox::Yes | QMessageBox::No,
                            w.get());
            QString yes, no;
            for (QAbstractButton *b : box.buttons())
                (box.buttonRole(b) == QMessageBox::YesRole ? yes : no) = b->text().remove(u'&');
            return QStringList{yes, no};
        };
        QCOMPARE(yesAndNo(), (QStringList{"Да", "Нет"}));
        part<QAction>(*w, "ActionLangEng")->trigger();
        QCOMPARE(yesAndNo(), (QStringList{"Yes", "No"}));
        // Switching back shows that Qt's translation is installed again after it was taken away,
        // and not just at start-up.
        part<QAction>(*w, "ActionLangRus")->trigger();
        QCOMPARE(yesAndNo(), (QStringList{"Да", "Нет"}));
    }

    void editedLanguageFileIsShown()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        // The first window is made only so that the language files get written, and is destroyed
        // at once. The text is changed before the second window starts, because it is read then.
        f.make().reset();
        Settings english(f.dir.filePath("Language/English.ini"));
        english.writeString("Messages", "File", "Document");
        auto w = f.make();
        QCOMPARE(menuTitles(*w).front(), QString("Document"));
    }

    // The hooks write their names into f.steps, which turns the order of the calls into a list
    // that can be compared.
    void closeSequence()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        bool answer = false;
        MainWindow::Options o = f.options();
        o.hooks.askSaveChanges = [&] {
            f.steps << "ask";
            return answer;
        };
        o.hooks.signalTerminate = [&] { f.steps << "terminate"; };
        o.hooks.removeWorkFolder = [&] { f.steps << "remove"; };
        o.hooks.waitWorker = [&](int ms) {
            f.steps << QString("wait %1").arg(ms);
            return true;
        };
        o.hooks.startWorker = [&] { f.steps << "start"; };
        MainWindow w(o);
        // Needed here because this window is constructed directly; without a history window the
        // last check, that closing lets go of it, would prove nothing.
        w.createHistoryWindow();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(f.steps, QStringList{"start"});

        QVERIFY(!w.close()); // Cancel: the program goes on
        QVERIFY(w.isVisible());
        // A refused close stops right after the question: the worker is not told to end, the work
        // folder stays, and no settings are written.
        QCOMPARE(f.steps, (QStringList{"start", "ask"}));
        QCOMPARE(f.entry("FormMain", "OpenTab"), QString("<none>"));

        answer = true;
        QVERIFY(w.close());
        // The question comes again at the second attempt. The worker is signalled before the
        // folder is removed, and the wait of 1000 ms comes last.
        QCOMPARE(f.steps, (QStringList{"start", "ask", "ask", "terminate", "remove", "wait 1000"}));
        QCOMPARE(f.exitCodes, QList<int>{0});
        QCOMPARE(f.entry("FormMain", "OpenTab"), QString("Comment"));
        QVERIFY(!w.historyWindow()); // forgotten
    }

    // Uses the window's real project store instead of a hook, so the question, the refusal and the
    // removal of the work folder are checked together.
    void closingWithUnsavedChangesAsksTheProjectStore()
    {
        MainWindowFixture f;
        f.setEntry("Config", "LangId", "Eng");
        auto w = f.make();
        ProjectStore &store = w->store();
        // The order matters: the work folder is created inside the temporary folder, so that one
        // has to be set first.
        store.setTempFolder(f.dir.path());
        store.createWorkFolder();
        // The path is kept in a copy, as the store may no longer know it once the window has
        // closed.
        const QString workFolder = store.workFolder();
        QVERIFY(!workFolder.isEmpty());
        QVERIFY(store.createProject(f.dir.filePath("site.hygo")));
        store.setModified();
        QCOMPARE(w->windowTitle(), QString("HYGO - site *"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        // The answer is queued before close(), because the question is asked and answered within
        // that call.
        f.prompts.expect(Prompts::Button::Cancel);
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(store.isOpen());
        QVERIFY(QFileInfo(workFolder).isDir());
        QCOMPARE(f.prompts.asked.size(), 1);
        QVERIFY(f.prompts.asked[0].text.startsWith("Data has changed."));

        // With No the changes are dropped and closing goes on, so the exit code is recorded and
        // the work folder is gone from the disk.
        f.prompts.expect(Prompts::Button::No);
        QVERIFY(w->close());
        QCOMPARE(f.exitCodes, QList<int>{0});
        QVERIFY(!QFileInfo::exists(workFolder));
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
