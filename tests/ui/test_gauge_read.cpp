// The archive read from the main window, through the virtual meter: a new project, the counts, Save As
// and one undo step.
#include "MainWindowFixture.h"
#include "VirtualMeterRig.h"
#include "WhenShown.h"
#include "support/TestApplication.h"
#include "support/TestArchive.h"
#include "support/TestFiles.h"

#include "core/app/ProgramFolder.h"
#include "core/project/ProjectStore.h"
#include "core/tables/CommentEditor.h"
#include "core/tables/GridModel.h"
#include "ui/tables/ReadCountsDialog.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// The meter's archive: moisture records, then calibration records, numbered on from 1.
QByteArray archive(int moisture, int calibration)
{
    return TestArchive{.moisture = moisture,
                       .calibration = calibration,
                       .firstValue = 100,
                       .year = 24,
                       .month = 4,
                       .day = 3,
                       .averageCount = 1}
        .bytes();
}

// Counts the show events of the widgets it watches.
struct ShowCounter : QObject
{
    int shown = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shown;
        return false;
    }
};

} // namespace

class TestGaugeRead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newProjectReadCountsSaveAsUndo();
    void commandsWaitAndCancelEndsTheWait();
    void cancelDuringTheDownloadKeepsWhatWasFiledAsOneStep();
    void escDuringASlowReadEndsItAtOnceAndTheNextReadTakesTheRest();
    void refusedArchiveKeepsItsReasonAndSavesNothing();
    void closingDuringTheWaitEndsTheReadThenCloses();
    void undoAndRedoKeepAFreshCommentWithItsRecord();
};

void TestGaugeRead::newProjectReadCountsSaveAsUndo()
{
    ReadRig rig(archive(5, 2), {}, 50);
    MainWindow &form = *rig.form;
    ScriptedPrompts &prompts = rig.prompts;
    QVERIFY(!form.store().isOpen());
    const QString saved = rig.fx.dir.filePath("site.hygo");
    prompts.files.enqueue(saved);

    // The commands that change the project are seen disabled as they are switched off for the read.
    bool disabledWhileReading = false;
    const auto noteDisabled = [&] {
        if (form.reading() && !part<QAction>(form, "ActionUndo")->isEnabled() &&
            !part<QAction>(form, "ActionGaugeRead")->isEnabled())
            disabledWhileReading = true;
    };
    connect(part<QAction>(form, "ActionUndo"), &QAction::changed, &form, noteDisabled);
    connect(part<QAction>(form, "ActionGaugeRead"), &QAction::changed, &form, noteDisabled);
    QStringList counts;
    WhenShown<ReadCountsDialog> closeCounts([&](ReadCountsDialog *info) {
        for (QLabel *panel : {info->m_readMoisture, info->m_addedMoisture, info->m_matchedMoisture,
                              info->m_readCalibration, info->m_addedCalibration, info->m_matchedCalibration})
            counts << panel->text();
        info->m_closeButton->click();
    });
    part<QAction>(form, "ActionGaugeRead")->trigger();

    QVERIFY(disabledWhileReading);
    QCOMPARE(counts, (QStringList{"5", "5", "0", "2", "2", "0"}));
    QCOMPARE(prompts.choices.size(), 1);
    QVERIFY(prompts.choices[0].fileName.endsWith("NewProject0.hygo"));
    QVERIFY(!QFile::exists(form.environment().projectsFolder() + "/NewProject0.hygo"));
    QCOMPARE(form.store().projectFile(), saved);
    QCOMPARE(QFileInfo(saved).size(), 20 + 5 * 62 + 2 * 22);
    QCOMPARE(form.gridModel(ProjectTable::W)->gridRowCount() - 1, 5);
    QCOMPARE(form.gridModel(ProjectTable::Grad)->gridRowCount() - 1, 2);
    QVERIFY(part<QAction>(form, "ActionGaugeRead")->isEnabled());
    QVERIFY(part<QAction>(form, "ActionUndo")->isEnabled());

    // One undo step takes the whole read back, counts included.
    form.store().history().undoStep();
    QCOMPARE(form.store().header().CountW, 0u);
    QCOMPARE(form.store().header().CountGrad, 0u);
    QCOMPARE(QFileInfo(form.store().archiveFileW()).size(), 0);
    QCOMPARE(QFileInfo(form.store().archiveFileGrad()).size(), 0);
    QVERIFY(form.gridModel(ProjectTable::W)->isEmptyTable());
    QVERIFY(form.gridModel(ProjectTable::Grad)->isEmptyTable());
    QVERIFY(prompts.asked.isEmpty());
    form.close();
}

void TestGaugeRead::commandsWaitAndCancelEndsTheWait()
{
    ReadRig rig(archive(3, 0), "Connected=N\n", 20);
    MainWindow &form = *rig.form;
    ScriptedPrompts &prompts = rig.prompts;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // No meter: the read waits until the user presses Esc, the key of the Cancel button beside the
    // progress bar.
    rig.whenReading([&] {
        QVERIFY(form.reading());
        QVERIFY(part<QPushButton>(form, "btnCancelRead")->isVisible());
        QVERIFY(!part<QAction>(form, "ActionOpen")->isEnabled());
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    part<QAction>(form, "ActionGaugeRead")->trigger();
    QVERIFY(!form.reading());
    QVERIFY(part<QAction>(form, "ActionOpen")->isEnabled());
    QVERIFY(!part<QPushButton>(form, "btnCancelRead")->isVisibleTo(&form));
    QCOMPARE(form.statusText(), QString("Reading from the device cancelled"));
    // Nothing was filed into the new project, so there is nothing to save.
    QVERIFY(prompts.choices.isEmpty());
    form.close();
}

void TestGaugeRead::cancelDuringTheDownloadKeepsWhatWasFiledAsOneStep()
{
    // Every transfer takes a few milliseconds, so the records come in for well over a second.
    ReadRig rig(archive(400, 0), "LatencyMs=3\n", 20);
    MainWindow &form = *rig.form;
    rig.prompts.files.enqueue(rig.fx.dir.filePath("part.hygo"));

    // Cancel once the records are coming in: seen at a step of the progress bar, not by time.
    bool pressed = false;
    connect(part<QProgressBar>(form, "ProgressBar1"), &QProgressBar::valueChanged, &form, [&] {
        if (!pressed && form.reading() && form.gridModel(ProjectTable::W)->gridRowCount() > 20) {
            pressed = true;
            part<QPushButton>(form, "btnCancelRead")->click();
        }
    });
    QString statusAtCounts;
    WhenShown<ReadCountsDialog> closeCounts([&](ReadCountsDialog *info) {
        statusAtCounts = form.statusText();
        info->m_closeButton->click();
    });
    part<QAction>(form, "ActionGaugeRead")->trigger();

    QCOMPARE(statusAtCounts, QString("Reading from the device cancelled"));
    const quint32 filed = form.store().header().CountW;
    QVERIFY2(filed >= 20 && filed < 400, qPrintable(QString::number(filed)));
    QCOMPARE(quint32(form.gridModel(ProjectTable::W)->gridRowCount() - 1), filed);
    // The new project with what was filed is offered for saving, and one undo takes the whole read back.
    QCOMPARE(rig.prompts.choices.size(), 1);
    QCOMPARE(QFileInfo(rig.fx.dir.filePath("part.hygo")).size(), 20 + qint64(filed) * 62);
    form.store().history().undoStep();
    QCOMPARE(form.store().header().CountW, 0u);
    QVERIFY(form.gridModel(ProjectTable::W)->isEmptyTable());
    form.close();
}

void TestGaugeRead::escDuringASlowReadEndsItAtOnceAndTheNextReadTakesTheRest()
{
    // 40 ms a transfer: the sixty records alone take over two seconds to come.
    ReadRig rig(archive(60, 0), "LatencyMs=40\n", 20);
    MainWindow &form = *rig.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    rig.prompts.files.enqueue(rig.fx.dir.filePath("slow.hygo"));
    auto *bar = part<QProgressBar>(form, "ProgressBar1");
    ShowCounter barShown;
    QAction *readAction = part<QAction>(form, "ActionGaugeRead");

    // Esc once five records are in, seen at a step of the progress bar; a key comes as an event.
    bool escQueued = false;
    bool barHiddenAtEsc = false;
    QElapsedTimer sinceEsc;
    qint64 endedAfterMs = -1;
    connect(bar, &QProgressBar::valueChanged, &form, [&] {
        if (escQueued || form.gridModel(ProjectTable::W)->recordRows() < 5)
            return;
        escQueued = true;
        QMetaObject::invokeMethod(
            &form,
            [&] {
                sinceEsc.start();
                QTest::keyClick(&form, Qt::Key_Escape);
                barHiddenAtEsc = !bar->isVisible();
                bar->installEventFilter(&barShown);
            },
            Qt::QueuedConnection);
    });
    connect(readAction, &QAction::changed, &form, [&] {
        if (sinceEsc.isValid() && endedAfterMs < 0 && !form.reading())
            endedAfterMs = sinceEsc.elapsed();
    });
    QStringList counts;
    QStringList statusAtCounts;
    WhenShown<ReadCountsDialog> closeCounts([&](ReadCountsDialog *info) {
        counts << info->m_readMoisture->text() + " " + info->m_addedMoisture->text() + " " +
                      info->m_matchedMoisture->text();
        statusAtCounts << form.statusText();
        info->m_closeButton->click();
    });
    readAction->trigger();

    QVERIFY(sinceEsc.isValid());
    qInfo("meter latency 40 ms: the read ended %lld ms after Esc", endedAfterMs);
    QVERIFY(barHiddenAtEsc);
    QVERIFY(!form.reading());
    QCOMPARE(statusAtCounts, QStringList{"Reading from the device cancelled"});
    const quint32 filed = form.store().header().CountW;
    QVERIFY2(filed >= 5 && filed < 60, qPrintable(QString::number(filed)));
    QCOMPARE(counts, QStringList{QString("%1 %1 0").arg(filed)});
    QCOMPARE(form.gridModel(ProjectTable::W)->recordRows(), int(filed));
    QCOMPARE(QFileInfo(rig.fx.dir.filePath("slow.hygo")).size(), 20 + qint64(filed) * 62);

    // Ctrl+R at once: the new read waits for the worker to drop the old one, then reads everything;
    // the bar came back only for it.
    QVERIFY(readAction->isEnabled());
    QCOMPARE(barShown.shown, 0);
    readAction->trigger();
    QCOMPARE(counts.size(), 2);
    QCOMPARE(counts[1], QString("60 %1 %2").arg(60 - filed).arg(filed));
    QCOMPARE(form.store().header().CountW, 60u);
    QCOMPARE(form.gridModel(ProjectTable::W)->recordRows(), 60);
    QVERIFY(!bar->isVisibleTo(&form));
    form.store().history().undoStep();
    QCOMPARE(form.store().header().CountW, filed);
    QCOMPARE(form.gridModel(ProjectTable::W)->recordRows(), int(filed));
    form.close();
}

void TestGaugeRead::refusedArchiveKeepsItsReasonAndSavesNothing()
{
    ReadRig rig(archive(3, 0), "HeaderCount=2501\n", 20);
    MainWindow &form = *rig.form;
    ScriptedPrompts &prompts = rig.prompts;

    part<QAction>(form, "ActionGaugeRead")->trigger();
    QCOMPARE(form.statusText(),
             QString("Wrong version of the protocol, possibly an older version of programm"));
    QVERIFY(!part<QProgressBar>(form, "ProgressBar1")->isVisibleTo(&form));
    QVERIFY(form.gridModel(ProjectTable::W)->isEmptyTable());
    // No counts dialog, no Save As of an empty new project.
    QVERIFY(prompts.choices.isEmpty());
    QVERIFY(part<QAction>(form, "ActionGaugeRead")->isEnabled());
    form.close();
}

void TestGaugeRead::closingDuringTheWaitEndsTheReadThenCloses()
{
    ReadRig rig(archive(3, 0), "Connected=N\n", 20);
    MainWindow &form = *rig.form;
    form.show();

    rig.whenReading([&] { form.close(); });
    part<QAction>(form, "ActionGaugeRead")->trigger();
    QVERIFY(!form.reading());
    // The close waits for the read to end, then runs as usual.
    QTRY_COMPARE_WITH_TIMEOUT(rig.fx.exitCodes, QList<int>{0}, ConditionWaitMs);
    QVERIFY(!form.isVisible());
}

void TestGaugeRead::undoAndRedoKeepAFreshCommentWithItsRecord()
{
    ReadRig rig(archive(5, 2), {}, 20);
    MainWindow &form = *rig.form;
    rig.prompts.files.enqueue(rig.fx.dir.filePath("site.hygo"));
    WhenShown<ReadCountsDialog> closeCounts([](ReadCountsDialog *info) { info->m_closeButton->click(); });
    part<QAction>(form, "ActionGaugeRead")->trigger();
    QCOMPARE(form.store().header().CountW, 5u);

    // A comment typed for the third record, undone before the five seconds of the comment timer.
    form.setOpenPage(PageW);
    part<QTableView>(form, "StringGridW")->selectRow(2);
    part<QPlainTextEdit>(form, "MemoCommentW")->setPlainText("wet corner");
    QVERIFY(part<QTimer>(form, "TimerWriteComment")->isActive());
    part<QAction>(form, "ActionUndo")->trigger();
    QCOMPARE(form.statusText(), QString("Reading from the device revoked"));
    QCOMPARE(form.store().header().CountW, 0u);
    QCOMPARE(form.store().header().CountGrad, 0u);
    QVERIFY(form.gridModel(ProjectTable::W)->isEmptyTable());
    QVERIFY(form.gridModel(ProjectTable::Grad)->isEmptyTable());
    QCOMPARE(part<QPlainTextEdit>(form, "MemoCommentW")->toPlainText(), QString());
    QVERIFY(!part<QAction>(form, "ActionUndo")->isEnabled());
    QVERIFY(part<QAction>(form, "ActionRedo")->isEnabled());

    part<QAction>(form, "ActionRedo")->trigger();
    QCOMPARE(form.statusText(), QString("Reading from the device restored"));
    QCOMPARE(form.store().header().CountW, 5u);
    QCOMPARE(form.store().header().CountGrad, 2u);
    QCOMPARE(form.gridModel(ProjectTable::W)->recordRows(), 5);
    QCOMPARE(form.gridModel(ProjectTable::Grad)->recordRows(), 2);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(form.comments().rowComment(ProjectTable::W, row), QString(row == 2 ? "wet corner" : ""));
    part<QTableView>(form, "StringGridW")->selectRow(0);
    part<QTableView>(form, "StringGridW")->selectRow(2);
    QCOMPARE(part<QPlainTextEdit>(form, "MemoCommentW")->toPlainText(), QString("wet corner"));
    QVERIFY(rig.prompts.asked.isEmpty());
    form.close();
}

QTEST_MAIN(TestGaugeRead)
#include "test_gauge_read.moc"
