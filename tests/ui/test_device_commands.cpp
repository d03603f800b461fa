// The meter's screen image and the EEPROM dump from the main window, through the virtual meter.
#include "MainWindowFixture.h"
#include "VirtualMeterRig.h"
#include "support/TestFiles.h"

#include "core/app/ProgramEnvironment.h"
#include "ui/device/ScreenWindow.h"

#include <QAction>
#include <QImage>
#include <QPointer>

// Both tests follow one path: put files into the virtual meter, trigger the action, then compare
// what the program wrote into its folder and its status text.
class TestDeviceCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eepromDumpFileAndCompletionText()
    {
        QByteArray memory(4096, '\0');
        // The product is cut to one byte, so 20 * 13 = 260 is stored as 4. Neighbouring bytes
        // differ, which a dump of zeros would not show.
        for (int i = 0; i < memory.size(); ++i)
            memory[i] = char(i * 13);
        ReadRig rig({}, "TimeoutMs=100\nEepromBlockSize=256\n", 20);
        rig.meter.put("eeprom.bin", memory);
        // An older dump is already there, so the comparison below also proves that it gets
        // replaced.
        QVERIFY(writeFile(rig.form->environment().programFolder() + "/EEPROM.bin", "previous"));
        part<QAction>(*rig.form, "ActionEEPROMRead")->setVisible(true);
        part<QAction>(*rig.form, "ActionEEPROMRead")->trigger();
        QCOMPARE(readBytes(rig.form->environment().programFolder() + "/EEPROM.bin"), memory);
        QCOMPARE(rig.form->statusText(), QStringLiteral("Reading the contents of EEPROM is complete"));

        // Cut off half-way: the dump of before stays and no completion is claimed.
        rig.meter.put("meter.ini", "[Meter]\nTimeoutMs=100\n[Faults]\nDisconnectAtEepromBlock=8\n");
        part<QAction>(*rig.form, "ActionEEPROMRead")->trigger();
        QCOMPARE(readBytes(rig.form->environment().programFolder() + "/EEPROM.bin"), memory);
        // Blocks count from 0, so a fault at block 8 leaves blocks 0 to 7, 2048 of the 4096 bytes.
        // They go to a file of their own, which is why the complete dump survives.
        QCOMPARE(readBytes(rig.form->environment().programFolder() + "/EEPROM.partial.bin"),
                 memory.first(8 * 256));
        QVERIFY(rig.form->statusText() != QStringLiteral("Reading the contents of EEPROM is complete"));
        rig.form->close();
    }

    void screenWindowPerCommandWithItsFile()
    {
        ReadRig rig({}, "TimeoutMs=100\n", 20);
        QByteArray screen(1024, '\0');
        // A single dot is set, in the first byte; the pixel check at 2,2 below looks for it.
        screen[0] = 0x01;
        rig.meter.put("screen.bin", screen);
        part<QAction>(*rig.form, "ActionScreenshot")->trigger();
        part<QAction>(*rig.form, "ActionScreenshot")->trigger();
        const QList<ScreenWindow *> windows = rig.form->findChildren<ScreenWindow *>("frmScreenshot");
        // Each command opens a window of its own instead of reusing the first.
        QCOMPARE(windows.size(), 2);
        const QImage saved(rig.form->environment().programFolder() + "/Screenshot.bmp");
        // 1024 bytes hold 8192 dots, or 128 by 64; two pixels of margin on each side make 132 by
        // 68.
        QCOMPARE(saved.size(), QSize(132, 68));
        QCOMPARE(saved.pixelColor(2, 2), QColor(31, 44, 37));
        QCOMPARE(
            rig.form->statusText(),
            QStringLiteral("The image display device is read to file \"Screenshot.bmp\" and to clipboard"));
        QPointer<ScreenWindow> first = windows[0];
        first->close();
        // A deferred deletion normally waits for the event loop, so it is forced here. The
        // QPointer then turns null, which shows that closing the window destroys it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        rig.form->close();
    }
};

QTEST_MAIN(TestDeviceCommands)
#include "test_device_commands.moc"
