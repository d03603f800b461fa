// The meter plugged in while the window waits: said on the status line, and read when the user
// asked for that, once per plug-in and never over a dialog.
#include "MainWindowFixture.h"
#include "VirtualMeterRig.h"
#include "support/TestApplication.h"
#include "support/TestArchive.h"

#include "core/device/DeviceLink.h"
#include "core/project/ProjectStore.h"
#include "ui/main/MessageHistoryWindow.h"

#include <QDialog>

namespace {

// Only the number of records varies. The start values stay fixed, so archive(5) can stand for
// archive(3) with two records added.
QByteArray archive(int moisture)
{
    return TestArchive{.moisture = moisture, .firstValue = 100, .year = 24, .month = 4, .day = 3}.bytes();
}

// Changes the ini of a meter already in use. The window learns of it only through its presence
// watch, so callers wait before checking.
void setConnected(ReadRig &rig, bool connected)
{
    rig.meter.put("meter.ini", connected ? "[Meter]\nConnected=Y\n" : "[Meter]\nConnected=N\n");
}

// isKnown() matters when waiting for absence: before the first result, "not present" would say
// nothing about the meter.
bool waitForPresence(MainWindow &form, bool present)
{
    MeterPresence &presence = form.device()->presence();
    return QTest::qWaitFor([&] { return presence.isKnown() && presence.isPresent() == present; },
                           ConditionWaitMs);
}

} // namespace

class TestPlugRead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachPlugInReadsOnceAndOnlyTheNewRecords();
    void aPlugInDuringADialogIsReadWhenItCloses();
    void withoutTheOptionAPlugInIsOnlySaid();
};

void TestPlugRead::eachPlugInReadsOnceAndOnlyTheNewRecords()
{
    ReadRig rig(archive(3), "Connected=N\n", 20, PresenceWatch::Scan);
    MainWindow &form = *rig.form;
    part<QAction>(form, "itmReadOnPlug")->trigger();
    QCOMPARE(rig.fx.entry("Device", "ReadOnPlug"), QStringLiteral("1"));
    // Absence has to be established first, or the connection below would not be a change from
    // unplugged to plugged in.
    QVERIFY(waitForPresence(form, false));
    CountsDialogCloser counts;
    // One file name for two reads: the second must go on with the same project, as checked at the
    // end.
    rig.prompts.files.enqueue(rig.fx.dir.filePath("station.hygo"));

    setConnected(rig, true);
    QTRY_COMPARE_WITH_TIMEOUT(counts.seen, QStringList{"3/0"}, ConditionWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!form.reading(), ConditionWaitMs);
    QCOMPARE(form.store().header().CountW, 3u);

    // Pulled out and plugged in again with two new records: one more read, of those two alone.
    setConnected(rig, false);
    // Without this wait the meter could be back before its absence was noticed, and no new plug-in
    // would be seen.
    QVERIFY(waitForPresence(form, false));
    QCOMPARE(counts.seen.size(), 1);
    rig.meter.put("archive.bin", archive(5));
    setConnected(rig, true);
    // A second counts dialog means a second read; the store then holds 5 records, not 3 + 5 = 8,
    // so the old ones were not added twice.
    QTRY_COMPARE_WITH_TIMEOUT(counts.seen.size(), 2, ConditionWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!form.reading(), ConditionWaitMs);
    QCOMPARE(form.store().header().CountW, 5u);
    QCOMPARE(form.store().projectFile(), rig.fx.dir.filePath("station.hygo"));
    form.close();
}

void TestPlugRead::aPlugInDuringADialogIsReadWhenItCloses()
{
    ReadRig rig(archive(2), "Connected=N\n", 20, PresenceWatch::Scan);
    MainWindow &form = *rig.form;
    part<QAction>(form, "itmReadOnPlug")->trigger();
    QVERIFY(waitForPresence(form, false));
    CountsDialogCloser counts;
    rig.prompts.files.enqueue(rig.fx.dir.filePath("later.hygo"));

    // A modal dialog stands in the way before the meter appears, so the read has to be held back.
    QDialog dialog(&form);
    dialog.setModal(true);
    dialog.show();
    setConnected(rig, true);
    QVERIFY(waitForPresence(form, true));
    // The queued read has looked at least once, and found the dialog.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(!form.reading());
    QVERIFY(counts.seen.isEmpty());

    dialog.close();
    // Closing the dialog is enough to start the postponed read; the meter is not plugged in again.
    QTRY_COMPARE_WITH_TIMEOUT(counts.seen, QStringList{"2/0"}, ConditionWaitMs);
    form.close();
}

void TestPlugRead::withoutTheOptionAPlugInIsOnlySaid()
{
    ReadRig rig(archive(2), "Connected=N\n", 20, PresenceWatch::Scan);
    MainWindow &form = *rig.form;
    // The option must be off at the start, since this test never touches it.
    QVERIFY(!part<QAction>(form, "itmReadOnPlug")->isChecked());
    QVERIFY(waitForPresence(form, false));
    setConnected(rig, true);
    QVERIFY(waitForPresence(form, true));
    QTRY_VERIFY_WITH_TIMEOUT(form.historyWindow()->historyLines().join('\n').contains("Meter connected"),
                             ConditionWaitMs);
    // Gives a wrongly queued read the chance to start, so that the checks below mean something.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(!form.reading());
    QVERIFY(!form.store().isOpen());
    form.close();
}

QTEST_MAIN(TestPlugRead)
#include "test_plug_read.moc"
