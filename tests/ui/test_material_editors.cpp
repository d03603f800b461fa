// The two material editors against the virtual meter: loading fills the grids, typing marks them
// modified, closing asks and Yes writes to the meter; nothing goes out before a load.
#include "MainWindowFixture.h"
#include "VirtualMeter.h"
#include "support/TestApplication.h"
#include "support/WindowTimer.h"

#include "core/commands/MaterialsCoef.h"
#include "core/device/DeviceLink.h"
#include "core/device/USBState.h"
#include "core/materials/DefaultCoefTables.h"
#include "core/materials/MeterModel.h"
#include "core/materials/NamesFile.h"
#include "ui/materials/CoefficientsEditor.h"
#include "ui/materials/MaterialGrid.h"
#include "ui/materials/NamesEditor.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <cstring>

namespace {

// Only material 0 gets names, one per language; the rest of the table stays as its constructor
// left it. Tests compare the meter's names.bin with these bytes to show that nothing was written.
QByteArray namesWithPeat()
{
    MaterialNamesTableData names;
    textToNameField(QStringLiteral("Торф"), names.nameField(0, LangRussian));
    textToNameField(QStringLiteral("Peat"), names.nameField(0, LangEnglish));
    return QByteArray(names.bytes.data(), MaterialNamesTableSize);
}

QByteArray coefBytes(quint8 sensorType)
{
    const MaterialCoefTableData table = defaultCoefTable(sensorType);
    return QByteArray(table.bytes.data(), MaterialCoefTableSize);
}

// Reads the first four bytes as a float in host byte order; memcpy avoids a misaligned access. The
// array must hold at least four bytes, as no size is checked here. Tests pair it with mid(4),
// which covers all the bytes after this one coefficient.
float firstCoef(const QByteArray &table)
{
    float value = 0;
    std::memcpy(&value, table.constData(), sizeof value);
    return value;
}

// A main window linked to a virtual meter holding the planar defaults and one user material name.
struct EditorRig
{
    MainWindowFixture fx;
    VirtualMeter meter;
    std::unique_ptr<MainWindow> form;

    // The ini text goes to the virtual meter; "Connected=N\n", for example, gives a rig whose
    // meter does not answer. By default it is empty.
    explicit EditorRig(const QByteArray &ini = {})
        : meter({}, ini)
    {
        // Keeps number formatting and parsing independent of the machine's locale. The setting is
        // process-wide and outlives the rig.
        QLocale::setDefault(QLocale::c());
        // The meter's files are put in place before the window exists, so the device side cannot
        // start against an empty meter. Only coef1.bin is supplied: a test that reads page 0 has
        // to put coef0.bin itself, and a test without it can take that file's absence as proof
        // that nothing was written.
        meter.put("names.bin", namesWithPeat());
        meter.put("coef1.bin", coefBytes(1));
        MainWindow::Options o = fx.options();
        o.connectDevice = true;
        fx.environment.setUsbLibraryFile(VirtualMeter::libraryFile());
        o.deviceTiming = {0, 20};
        form = std::make_unique<MainWindow>(std::move(o));
        form->createHistoryWindow();
    }
    // Closes the window while all members are still alive; their destruction follows this body.
    ~EditorRig() { form->close(); }

    // Opens an editor once the worker is idle, as a user who waits for the program's start; null
    // when the worker never got there.
    CoefficientsEditor *openCoefEditor()
    {
        return triggerWhenIdle("ActionMaterialCoefEdit") ? form->coefWindow() : nullptr;
    }
    NamesEditor *openNamesEditor()
    {
        return triggerWhenIdle("ActionMaterialNamesEdit") ? form->namesWindow() : nullptr;
    }

private:
    // Spins the event loop until the worker reports idle, then triggers the action. On a timeout
    // it returns false, the openers turn that into null, and the caller's QVERIFY stops the test
    // before the pointer is used.
    bool triggerWhenIdle(const char *action)
    {
        if (!QTest::qWaitFor([this] { return form->device()->workerState() == StateIdle; }, ConditionWaitMs))
            return false;
        part<QAction>(*form, action)->trigger();
        return true;
    }
};

} // namespace

class TestMaterialEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coefFromDeviceTypingAndYesOnClose()
    {
        EditorRig rig;
        MainWindow &form = *rig.form;
        CoefficientsEditor *window = rig.openCoefEditor();
        QVERIFY(window);
        QVERIFY(window);
        QCOMPARE(form.statusText(), QString("Open a window with the coefficients of materials"));
        // Triggering the action again while the editor is open must lead to the same window, not
        // to a second one.
        part<QAction>(form, "ActionMaterialCoefEdit")->trigger();
        QCOMPARE(form.coefWindow(), window);
        QCOMPARE(form.findChildren<CoefficientsEditor *>().size(), 1);

        // The page is selected before the click because From device fills the current page only:
        // grid(1, ...) gets its rows while grid(0, 0) stays empty.
        window->m_pages->setCurrentIndex(1);
        window->m_fromMeterButton->click();
        QCOMPARE(form.statusText(),
                 QString("The coefficients of the materials are read from the instrument"));
        MaterialGrid *wood = window->grid(1, 0);
        QCOMPARE(wood->text(0, 1), QString("Birch"));
        QCOMPARE(wood->text(0, 2), QString("2.120e-04"));
        // This name matches the English one that namesWithPeat() stored in the meter, so user
        // materials appear beside the built-in ones.
        QCOMPARE(window->grid(1, 4)->text(0, 1), QString("Peat"));
        QVERIFY(window->grid(0, 0)->text(0, 2).isEmpty());
        // Filling the cells by a load must not count as typing, or closing straight after a read
        // would ask to save.
        QVERIFY(!form.device()->materials().coefEditor.pages[1].Modified);

        wood->item(0, 2)->setText("1.000e-01");
        QVERIFY(form.device()->materials().coefEditor.pages[1].Modified);
        // The answer has to be queued before close(), which is what brings up the question.
        rig.fx.prompts.expect("Names was changed. Save parameters to device?", Prompts::Button::Yes);
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!form.coefWindow(), ConditionWaitMs);
        QVERIFY(!form.device()->materials().coefEditor.WindowOpen);
        // Typing 1.000e-01 in the first cell changes bytes 0 to 3 of the table to 0.1f; everything
        // from byte 4 on must equal the defaults that were read.
        QCOMPARE(firstCoef(rig.meter.get("coef1.bin")), 0.1f);
        QCOMPARE(rig.meter.get("coef1.bin").mid(4), coefBytes(1).mid(4));

        // A reopened editor starts empty again, even for the page that was loaded and saved a
        // moment ago. With nothing loaded, it then closes without a question.
        part<QAction>(form, "ActionMaterialCoefEdit")->trigger();
        QVERIFY(form.coefWindow());
        QVERIFY(form.coefWindow()->grid(1, 0)->text(0, 2).isEmpty());
        form.coefWindow()->close();
    }

    void closingTheProgramDuringAWaitEndsTheWaitFirst()
    {
        // No meter: From device waits for it until the program is closed.
        EditorRig rig("Connected=N\n");
        MainWindow &form = *rig.form;
        form.show();
        // A QPointer, because closing the program destroys the editor and the test later waits for
        // this pointer to become null.
        QPointer<NamesEditor> window = rig.openNamesEditor();
        QVERIFY(window);
        bool waiting = false;
        // The timer has to be set up before the click below, since the click does not return while
        // the editor waits for the meter. The callback runs inside that wait, notes that it is in
        // progress and closes the main window.
        WindowTimer closeProgram(300, [&] {
            waiting = window->waiting();
            form.close();
        });
        window->m_fromMeterButton->click();
        // The click has returned, so the wait is over; the flag shows that the close really came
        // during it and not after.
        QVERIFY(waiting);
        // An interrupted wait must leave the table marked as not loaded.
        QVERIFY(form.device()->materials().namesEditor.table.NotLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(!window, ConditionWaitMs);
        // Comparing the whole list also checks that the program exits once, with code 0, and not a
        // second time when the wait unwinds.
        QTRY_COMPARE_WITH_TIMEOUT(rig.fx.exitCodes, QList<int>{0}, ConditionWaitMs);
    }

    void coefNothingGoesOutBeforeALoad()
    {
        EditorRig rig;
        MainWindow &form = *rig.form;
        CoefficientsEditor *window = rig.openCoefEditor();
        QVERIFY(window);
        const QString status = form.statusText();
        // A typed value alone does not make a page loaded, so both buttons below must do nothing:
        // same status text, no file dialog, no coef0.bin in the meter's folder.
        window->grid(0, 0)->item(0, 2)->setText("5");
        window->m_toMeterButton->click();
        window->m_toFileButton->click();
        QCOMPARE(form.statusText(), status);
        QVERIFY(rig.fx.prompts.choices.isEmpty());
        QVERIFY(!QFile::exists(rig.meter.folder.filePath("coef0.bin")));
        // Nothing loaded, nothing to keep: the window closes without a question.
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!form.coefWindow(), ConditionWaitMs);
        QVERIFY(rig.fx.prompts.asked.isEmpty());
    }

    void coefACommaIsADecimalMarkAndNoNumberIsNeverSent()
    {
        EditorRig rig;
        rig.meter.put("coef0.bin", coefBytes(0));
        MainWindow &form = *rig.form;
        CoefficientsEditor *window = rig.openCoefEditor();
        QVERIFY(window);
        window->m_fromMeterButton->click();
        QTableWidgetItem *birchA0 = window->grid(0, 0)->item(0, 2);
        // A comma is accepted even under the C locale set by the rig. 0.5 is exact in binary, so
        // the comparison below needs no tolerance.
        birchA0->setText("0,5");
        window->m_toMeterButton->click();
        QCOMPARE(form.statusText(), QString("The coefficients of the materials stored in the instrument"));
        const QByteArray written = rig.meter.get("coef0.bin");
        QCOMPARE(firstCoef(written), 0.5f);
        QCOMPARE(written.mid(4), coefBytes(0).mid(4));

        // Bad text is reported as soon as the cell changes, naming the material, its group and the
        // column, and the cell is coloured.
        birchA0->setText("abc");
        QCOMPARE(form.statusText(), QString("Not a number: Birch (Wood, 1), A0"));
        QCOMPARE(birchA0->background().color(), QColor(255, 160, 160));
        window->m_toMeterButton->click();
        QCOMPARE(form.statusText(),
                 QString("Nothing was written to the device. Not a number: Birch (Wood, 1), A0"));
        // The refusal comes before a file name is asked for, hence the empty list of choices
        // below.
        window->m_toFileButton->click();
        QCOMPARE(form.statusText(), QString("No file was written. Not a number: Birch (Wood, 1), A0"));
        QVERIFY(rig.fx.prompts.choices.isEmpty());
        QCOMPARE(rig.meter.get("coef0.bin"), written);

        // A valid number clears the mark. The page now differs from what was last written, so
        // closing asks; No leaves the meter as it is.
        birchA0->setText("0.25");
        QCOMPARE(birchA0->background().style(), Qt::NoBrush);
        rig.fx.prompts.expect("Names was changed. Save parameters to device?", Prompts::Button::No);
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!form.coefWindow(), ConditionWaitMs);
    }

    void coefClosingWritesOnlyThePagesThatWereLoaded()
    {
        EditorRig rig;
        rig.meter.put("coef0.bin", coefBytes(0));
        MainWindow &form = *rig.form;
        CoefficientsEditor *window = rig.openCoefEditor();
        QVERIFY(window);
        window->m_pages->setCurrentIndex(3);
        // Defaults count as a load and as a change: page 3 can be written, and it is the reason
        // for the question on close. The typing on page 0, which was never loaded, would raise
        // none.
        window->m_defaultButton->click();
        window->m_pages->setCurrentIndex(0);
        window->grid(0, 0)->item(0, 2)->setText("5");
        window->m_toMeterButton->click();
        QCOMPARE(rig.meter.get("coef0.bin"), coefBytes(0));

        rig.fx.prompts.expect("Names was changed. Save parameters to device?", Prompts::Button::Yes);
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!form.coefWindow(), ConditionWaitMs);
        // Yes covers page 3 only. The 5 typed on page 0 must not reach the meter, or a mostly
        // empty page would replace a good table.
        QCOMPARE(rig.meter.get("coef0.bin"), coefBytes(0));
        QCOMPARE(rig.meter.get("coef3.bin"), coefBytes(3));
    }

    void namesFromDeviceTypingAndYesOnClose()
    {
        EditorRig rig;
        MainWindow &form = *rig.form;
        NamesEditor *window = rig.openNamesEditor();
        QVERIFY(window);
        QVERIFY(window);
        QCOMPARE(form.statusText(), QString("Open a window with the names of materials"));
        QVERIFY(window->m_newGrid->text(0, 1).isEmpty());

        window->m_fromMeterButton->click();
        QCOMPARE(form.statusText(), QString("The names of materials are read from the device"));
        QCOMPARE(window->m_newGrid->text(0, 1), QString("Торф"));
        QCOMPARE(window->m_newGrid->text(0, 2), QString("Peat"));
        // The second grid is numbered from 1 again: its row 19 shows 20, though it is entry 39 of
        // the stored table.
        QCOMPARE(window->m_newProcessingGrid->text(19, 0), QString("20"));
        QVERIFY(!form.device()->materials().namesEditor.table.Modified);

        // 26 characters, set directly on the item and so past the cell's line editor; the cut to
        // 19 must therefore also happen on the way to the table.
        window->m_newProcessingGrid->item(19, 2)->setText("Clay with a very long name");
        QVERIFY(form.device()->materials().namesEditor.table.Modified);
        rig.fx.prompts.expect("The names have been changed. Record changes to the device?",
                              Prompts::Button::Yes);
        window->m_closeButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form.namesWindow(), ConditionWaitMs);
        const QByteArray stored = rig.meter.get("names.bin");
        QCOMPARE(stored.left(40), namesWithPeat().left(40));
        // Each material takes 40 bytes, 20 per language, English second. Entry 39 is therefore at
        // 39 * 40 + 20 = 1580: a length byte, 0x13 = 19, then 19 characters. The literal is split
        // because C is a hex digit and would otherwise be read as part of the \x13 escape.
        QCOMPARE(stored.mid(39 * 40 + 20, 20), QByteArray("\x13"
                                                          "Clay with a very lo"));
    }

    void namesAShortFileOrALongNameIsRefusedAndTheMeterKeepsItsNames()
    {
        EditorRig rig;
        MainWindow &form = *rig.form;
        NamesEditor *window = rig.openNamesEditor();
        QVERIFY(window);
        window->m_fromMeterButton->click();
        const QByteArray whole = namesFileBytes(defaultNameTexts());
        const QString shortFile = rig.meter.folder.filePath("t.txt");
        QVERIFY(writeFile(shortFile, whole.left(whole.indexOf("11: "))));
        const QString longFile = rig.meter.folder.filePath("long.txt");
        QByteArray longName = whole;
        // Twenty digits go in front of the existing name, one more than the limit of 19 whatever
        // follows them.
        longName.replace("12: ", "12: 01234567890123456789");
        QVERIFY(writeFile(longFile, longName));
        const QString refusals[][2] = {
            {shortFile, QString("The file \"%1\" ends at line 12").arg(shortFile)},
            {longFile, QString("The file \"%1\", line 14: a name is longer than the 19").arg(longFile)},
        };
        // Entries ahead of the faulty line are good in both files, so an empty row 1 shows that a
        // refused file is not taken over in part.
        for (const auto &[file, message] : refusals) {
            rig.fx.prompts.files << file;
            rig.fx.prompts.expect(message, Prompts::Button::Ok);
            window->m_fromFileButton->click();
            QCOMPARE(window->m_newGrid->text(0, 1), QString("Торф"));
            QVERIFY(window->m_newGrid->text(1, 1).isEmpty());
        }
        // Writing after the refusals would expose anything they had left in the table: the meter
        // must end up with the very bytes it started with.
        window->m_toMeterButton->click();
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!form.namesWindow(), ConditionWaitMs);
        QCOMPARE(rig.meter.get("names.bin"), namesWithPeat());
    }

    void namesACellTakesNoCharacterPastTheMetersLimit()
    {
        EditorRig rig;
        MainWindow &form = *rig.form;
        NamesEditor *window = rig.openNamesEditor();
        QVERIFY(window);
        window->m_fromMeterButton->click();
        MaterialGrid *grid = window->m_newGrid;
        grid->setCurrentCell(1, 2);
        // Opens the cell's line editor, which takes the focus; that is how the test gets hold of
        // it. Real key presses are needed here, as setText() on the item would skip this limit.
        grid->editItem(grid->item(1, 2));
        auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(cell);
        const QString typed = "Clay with a very long name";
        QTest::keyClicks(cell, typed);
        QCOMPARE(form.statusText(), QString("The device keeps names of at most 19 characters"));
        QTest::keyClick(cell, Qt::Key_Return);
        // Return hands the text to the grid through the event loop, so the result is waited for.
        // Of the 26 characters typed, the first 19 remain.
        QTRY_COMPARE_WITH_TIMEOUT(grid->text(1, 2), typed.left(19), ConditionWaitMs);

        window->m_toMeterButton->click();
        // Row 1 of this grid is entry 1, so its English name starts at 1 * 40 + 20 = 60.
        QCOMPARE(rig.meter.get("names.bin").mid(1 * 40 + 20, 20), QByteArray("\x13"
                                                                             "Clay with a very lo"));
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!form.namesWindow(), ConditionWaitMs);
    }

    void namesNothingGoesOutBeforeALoadAndCancelKeepsTheWindow()
    {
        EditorRig rig;
        MainWindow &form = *rig.form;
        NamesEditor *window = rig.openNamesEditor();
        QVERIFY(window);
        window->m_newGrid->item(0, 1)->setText("x");
        window->m_toMeterButton->click();
        window->m_toFileButton->click();
        QVERIFY(rig.fx.prompts.choices.isEmpty());
        QCOMPARE(rig.meter.get("names.bin"), namesWithPeat());

        // Defaults make the table loaded and changed, so from here on closing asks.
        window->m_defaultButton->click();
        QCOMPARE(window->m_newProcessingGrid->text(0, 1), QString("Доп. материал-01"));
        rig.fx.prompts.expect("The names have been changed.", Prompts::Button::Cancel);
        window->close();
        // Cancel is handled within close(), so the same window can be checked at once, without
        // waiting.
        QCOMPARE(form.namesWindow(), window);
        part<QAction>(form, "ActionMaterialNamesEdit")->trigger();
        QCOMPARE(form.findChildren<NamesEditor *>().size(), 1);
        // The question comes a second time: Cancel has kept the changes pending. No then drops
        // them, and names.bin stays as the rig stored it.
        rig.fx.prompts.expect("The names have been changed.", Prompts::Button::No);
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!form.namesWindow(), ConditionWaitMs);
        QCOMPARE(rig.meter.get("names.bin"), namesWithPeat());
    }
};

// The test class is declared in this .cpp file, so its moc file has to be included below; without
// it the Q_OBJECT members would have no definitions.
QTEST_MAIN(TestMaterialEditors)
#include "test_material_editors.moc"
