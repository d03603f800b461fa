/*
 * Checks the window that keeps the status line's past messages: what enters it, where it attaches
 * to the main window and how its size is stored. Each test builds its own MainWindowFixture and
 * takes the history window from the main window. After a move or resize the first comparison is
 * polled with a QTRY macro, because the window system may apply the change after the call has
 * returned. The attach state is compared as a number: 0x8D below, 0x8C above, 0x83 at the right, 0
 * when free or hidden.
 */
#include "MainWindowFixture.h"
#include "support/TestApplication.h"

#include "ui/main/MainStatusLine.h"
#include "ui/main/MessageHistoryWindow.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

class HistoryWindowTest : public QObject
{
    Q_OBJECT

private:
    // Stores a language first, so that start-up need not ask for one. QVERIFY cannot be used in
    // here, as it returns without a value; a null result makes the caller stop at its own QVERIFY.
    std::unique_ptr<MainWindow> shown(MainWindowFixture &f, const QRect &geometry)
    {
        f.setEntry("Config", "LangId", "Eng");
        auto w = f.make();
        w->setGeometry(geometry);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        return w;
    }

private Q_SLOTS:
    void statusAndHistory()
    {
        MainWindowFixture f;
        auto w = shown(f, QRect(50, 50, 500, 400));
        QVERIFY(w);
        MessageHistoryWindow *history = w->historyWindow();
        QVERIFY(!history->isVisible());
        // Start-up may already have logged messages, so the checks count from this number.
        const int before = history->historyLines().size();

        w->setStatusBarGeneral("Reading the archive");
        QCOMPARE(w->statusText(), QString("Reading the archive"));
        QCOMPARE(history->historyLines().size(), before + 1);
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d: Reading the archive$")
                    .match(history->historyLines().last())
                    .hasMatch());

        // The bar is put on show so that the error below has something to hide.
        part<MainStatusLine>(*w, "StatusBar1")->showProgress(100);
        part<MainStatusLine>(*w, "StatusBar1")->setProgress(40);
        QVERIFY(part<QProgressBar>(*w, "ProgressBar1")->isVisible());
        QCOMPARE(part<QProgressBar>(*w, "ProgressBar1")->value(), 40);
        w->printErrorToStatusBar("Device not found");
        QCOMPARE(w->statusText(), QString("Device not found"));
        QVERIFY(!part<QProgressBar>(*w, "ProgressBar1")->isVisible());
        QCOMPARE(history->historyLines().size(), before + 1); // an error is not kept
    }

    void clickOnTheStatusShowsTheHistoryBelowOrAbove()
    {
        MainWindowFixture f;
        auto w = shown(f, QRect(50, 50, 500, 300));
        QVERIFY(w);
        MessageHistoryWindow *history = w->historyWindow();
        part<QPushButton>(*w, "sbStatus")->click();
        QVERIFY(history->isVisible());
        QCOMPARE(history->attachState(), 0x8D);
        // QRect::bottom() is top + height - 1, so the first row under a frame is bottom() + 1: a
        // frame at 50 with a height of 300 ends at 349, and the history starts at 350.
        QTRY_COMPARE_WITH_TIMEOUT(history->frameGeometry().top(), w->frameGeometry().bottom() + 1,
                                  ConditionWaitMs);
        QCOMPARE(history->frameGeometry().left(), w->frameGeometry().left());
        QCOMPARE(history->frameGeometry().width(), w->frameGeometry().width());

        part<QPushButton>(*w, "sbStatus")->click();
        QVERIFY(!history->isVisible());
        QCOMPARE(history->attachState(), 0);

        // Near the bottom of the screen it goes above, as wide as the main window.
        const int screenHeight = w->screen()->geometry().height();
        w->resize(420, 300);
        // A window 300 high that starts 320 above the screen's end leaves at most 20 pixels below
        // it.
        w->move(60, screenHeight - 320);
        QTRY_COMPARE_WITH_TIMEOUT(w->frameGeometry().top(), screenHeight - 320, ConditionWaitMs);
        part<QPushButton>(*w, "sbStatus")->click();
        QCOMPARE(history->attachState(), 0x8C);
        QTRY_COMPARE_WITH_TIMEOUT(history->frameGeometry().bottom() + 1, w->frameGeometry().top(),
                                  ConditionWaitMs);
        QCOMPARE(history->frameGeometry().width(), w->frameGeometry().width());
    }

    void droppedNearASideItSnapsThere_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("state");
        QTest::newRow("5 px right snaps") << 5 << 0x83;
        QTest::newRow("12 px right stays free") << 12 << 0;
    }
    void droppedNearASideItSnapsThere()
    {
        QFETCH(int, gap);
        QFETCH(int, state);
        MainWindowFixture f;
        auto w = shown(f, QRect(20, 40, 400, 300));
        QVERIFY(w);
        MessageHistoryWindow *history = w->historyWindow();
        history->resize(200, 150);
        history->show();
        QVERIFY(QTest::qWaitForWindowExposed(history));
        const QRect m = w->frameGeometry();
        // x + width is the first column right of the frame, so the gap counts free pixels. With a
        // frame 400 wide at 20, a gap of 5 drops the history at 425, and snapping takes it back to
        // 420.
        const QPoint dropped(m.x() + m.width() + gap, m.y() + 30);
        history->move(dropped);
        QTRY_COMPARE_WITH_TIMEOUT(history->frameGeometry().topLeft(), dropped, ConditionWaitMs);
        // The state is already set while the history still stands where it was dropped; the move
        // to the edge comes with savePlacement.
        QCOMPARE(history->attachState(), state);
        QVERIFY(history->m_placementTimer->isActive());
        QCOMPARE(history->m_placementTimer->interval(), 1000);
        // Stopped so that it cannot fire during the checks; the direct call below stands for it
        // and spares the wait.
        history->m_placementTimer->stop();
        history->savePlacement(); // the timer's second has passed
        const QPoint expected = state ? QPoint(m.x() + m.width(), m.y() + 30) : dropped;
        QTRY_COMPARE_WITH_TIMEOUT(history->frameGeometry().topLeft(), expected, ConditionWaitMs);
    }

    void attachedHistoryFollowsTheMainWindow()
    {
        MainWindowFixture f;
        auto w = shown(f, QRect(50, 50, 500, 300));
        QVERIFY(w);
        MessageHistoryWindow *history = w->historyWindow();
        part<QPushButton>(*w, "sbStatus")->click();
        QTRY_COMPARE_WITH_TIMEOUT(history->frameGeometry().top(), w->frameGeometry().bottom() + 1,
                                  ConditionWaitMs);
        const QPoint before = history->frameGeometry().topLeft();
        w->move(w->pos() + QPoint(30, 20));
        QTRY_COMPARE_WITH_TIMEOUT(history->frameGeometry().topLeft(), before + QPoint(30, 20),
                                  ConditionWaitMs);
        // A new size of the main window snaps it again at once.
        w->resize(w->width() + 60, w->height());
        QTRY_COMPARE_WITH_TIMEOUT(history->frameGeometry().width(), w->frameGeometry().width(),
                                  ConditionWaitMs);
    }

    void tallHistoryIsCutToTheScreen()
    {
        MainWindowFixture f;
        // Far taller than any usual screen, so the stored value cannot be the height that results.
        f.setEntry("frmStatus", "Height", "20000");
        f.setEntry("Config", "LangId", "Eng");
        auto w = f.make();
        QCOMPARE(w->historyWindow()->height(), w->screen()->geometry().height());
    }

    void historySizeIsSavedAtExit()
    {
        MainWindowFixture f;
        auto w = shown(f, QRect(50, 50, 500, 300));
        QVERIFY(w);
        // The history has not been shown in this test: its size is stored at exit all the same.
        w->historyWindow()->resize(333, 144);
        QVERIFY(w->close());
        QCOMPARE(f.entry("frmStatus", "Width"), QString("333"));
        QCOMPARE(f.entry("frmStatus", "Height"), QString("144"));
    }
};

QTEST_MAIN(HistoryWindowTest)
#include "test_history_window.moc"
