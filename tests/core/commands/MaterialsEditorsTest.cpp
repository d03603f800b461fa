/*
 * Runs the coefficient editor and the name editor against a fake instrument and scripted dialogs,
 * and checks what reaches the screen texts, the store, the meter and the files. An editor gets a
 * context of references and callbacks; its requests end in FakeMeter::serve(), which copies a
 * table between the meter's memory and the shared MaterialStore::tables. Answers to dialogs are
 * queued in ScriptedPrompts before the call that will ask for them. Besides the cell texts, the
 * tests watch two flags in the store: NotLoaded, which keeps a page from going out, and Modified,
 * which makes closing ask.
 */
#include "core/app/ProgramEnvironment.h"
#include "core/commands/MaterialsCoef.h"
#include "core/commands/MaterialsNames.h"
#include "core/device/USBState.h"
#include "core/lang/LangIndex.h"
#include "core/materials/CoefFile.h"
#include "core/materials/DefaultCoefTables.h"
#include "core/materials/MaterialStore.h"
#include "core/materials/MeterModel.h"
#include "core/materials/NamesFile.h"
#include "core/settings/Settings.h"
#include "core/text/Cp1251.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Button = Prompts::Button;

// A meter behind the requests, as the worker and the device link would serve them, handing the
// requester's tables over and back; requests can be made to fail.
struct FakeMeter
{
    // The meter's own memory, kept apart from MaterialStore::tables so that a test can tell a
    // table that was sent from one that was merely edited.
    MaterialNamesTableData names;
    // Indexed by MaterialTables::coefSensorType, which therefore has to stay within 0 to 3.
    std::array<MaterialCoefTableData, 4> coefs;
    // Makes serve() give up before a table is copied in either direction; the request is still
    // recorded.
    bool fail = false;
    // In order of arrival, failed ones included. An empty list shows that an editor turned the
    // call down before it reached the meter.
    QList<DeviceRequest> requests;
    // Runs while a request is served, as the user's clicks would while the window waits.
    std::function<void()> meanwhile;

    // Answers at once: when it returns Completed the table has already been copied, so the editor
    // can use it in the same call. The worker state comes by reference because the editors read
    // the same variable through their context.
    RequestResult serve(DeviceRequest r, MaterialTables &tables, quint8 &workerState)
    {
        requests << r;
        if (meanwhile) {
            // The state is busy just for the length of the callback and is then put back, so the
            // clicks made in it find StateCoefRead while the waiting editor finds the state it
            // started with.
            const quint8 idle = workerState;
            workerState = StateCoefRead;
            meanwhile();
            workerState = idle;
        }
        if (fail)
            return RequestResult::Failed;
        // The sensor type is looked up here, after the callback has run. A click that changed
        // coefSensorType in the meantime would make the meter hand over the table of another
        // sensor.
        switch (r) {
        case DeviceRequest::MaterialsNamesRd: tables.names = names; break;
        case DeviceRequest::MaterialsNamesWr: names = tables.names; break;
        case DeviceRequest::MaterialsCoefRd: tables.coefs = coefs[tables.coefSensorType]; break;
        case DeviceRequest::MaterialsCoefWr: coefs[tables.coefSensorType] = tables.coefs; break;
        default: return RequestResult::Failed;
        }
        return RequestResult::Completed;
    }
};

// Editors built from context() in one test share the store, the meter and the settings, so what
// one of them loads or changes is visible to the next.
class MaterialsEditorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the machine's regional settings out of code that formats or parses with the
        // default QLocale; the expected texts have a decimal point.
        QLocale::setDefault(QLocale::c());
        // The meter starts with the default tables, so a page read from it can be compared with
        // defaultCoefTexts() of the same sensor.
        for (quint8 t = 0; t < 4; ++t)
            m_meter.coefs[t] = defaultCoefTable(t);
        // The two languages get different words, so a mix-up of the columns or of the program
        // language shows in the tests.
        textToNameField(QStringLiteral("Торф"), m_meter.names.nameField(0, LangRussian));
        textToNameField(QStringLiteral("Peat"), m_meter.names.nameField(0, LangEnglish));
    }

    MaterialsEditorContext context()
    {
        // The callbacks capture the fixture, not copies of its values: a test may change
        // m_workerState or m_meter after the editor is built, and an editor must not outlive the
        // fixture.
        return {m_prompts,
                m_settings,
                m_store,
                [this](const QString &text) { m_status << text; },
                [this](DeviceRequest r) { return m_meter.serve(r, m_store.tables, m_workerState); },
                [this] { return m_workerState; },
                [] { return QStringLiteral("HYGO-2"); },
                m_environment};
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Stands before m_settings and m_environment because their initializers take paths from it,
    // and members are built in the order of declaration.
    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    Settings m_settings{m_dir.filePath(QStringLiteral("Hygo.ini"))};
    ProgramEnvironment m_environment{m_dir.path(), LangEnglish};
    FakeMeter m_meter;
    MaterialStore m_store;
    // Idle lets requests through; a test sets another state to see which buttons then do nothing.
    quint8 m_workerState = StateIdle;
    QStringList m_status;
};

} // namespace

TEST_F(MaterialsEditorsTest, CoefFromDeviceFillsThePageAndTheNames)
{
    MaterialsCoef editor(context());
    // One load makes two requests, the names before the coefficients, because the rows of the page
    // are labelled with names the meter keeps.
    editor.loadFromMeter(1);
    EXPECT_EQ(m_meter.requests, (QList{DeviceRequest::MaterialsNamesRd, DeviceRequest::MaterialsCoefRd}));
    EXPECT_EQ(m_store.tables.coefSensorType, 1);
    // Row 1, column 2 is coefficient A2 of record 1, shown with four significant digits.
    EXPECT_EQ(editor.page(1)[1][2], QStringLiteral("1.780e-03"));
    EXPECT_TRUE(editor.page(0)[0][0].isEmpty());
    // Row 45 takes its name from field 0 of the meter's table, in English as the environment is
    // set. Row 0 is a built-in material whose name does not come from the meter.
    EXPECT_EQ(editor.materialName(45), QStringLiteral("Peat"));
    EXPECT_EQ(editor.materialName(0), QStringLiteral("Birch"));
    EXPECT_EQ(m_status, (QStringList{"Reading material coefficients from the instrument. Planar sensor",
                                     "The coefficients of the materials are read from the instrument"}));
    // Reading from the meter clears both flags, but just for the page that was read; page 0 still
    // counts as not loaded.
    EXPECT_FALSE(m_store.coefEditor.pages[1].NotLoaded);
    EXPECT_FALSE(m_store.coefEditor.pages[1].Modified);
    EXPECT_TRUE(m_store.coefEditor.pages[0].NotLoaded);
}

TEST_F(MaterialsEditorsTest, CoefTransfersOutWaitForALoadAndAnIdleWorker)
{
    MaterialsCoef editor(context());
    // Page 0 has not been loaded, so typing does not mark it as changed and both ways out stop
    // without a request, a dialog or a status line.
    editor.typed(0);
    editor.writeToMeter(0);
    editor.saveToFile();
    EXPECT_TRUE(m_meter.requests.isEmpty());
    EXPECT_FALSE(m_store.coefEditor.pages[0].Modified);
    EXPECT_TRUE(m_status.isEmpty());

    editor.loadDefaults(3);
    EXPECT_EQ(m_status.last(),
              QStringLiteral("The tables are filled with default coefficients of materials (Sonde sensor)"));
    // Defaults count as a load, so the page may go out, and unlike a read from the meter they also
    // count as a change, so closing will offer to write them.
    EXPECT_TRUE(m_store.coefEditor.pages[3].Modified);
    // Page 3 is loaded by now, so it is the busy worker alone that stops the two calls below.
    m_workerState = StateNamesRead;
    editor.writeToMeter(3);
    editor.loadFromMeter(3);
    EXPECT_TRUE(m_meter.requests.isEmpty());
}

TEST_F(MaterialsEditorsTest, CoefTypedValuesReachTheMeterAsTyped)
{
    MaterialsCoef editor(context());
    editor.loadFromMeter(0);
    // Has more digits than the page shows after a load. The typed text itself must be converted on
    // the way out, not a rounded form of it.
    editor.setCell(0, 0, 0, QStringLiteral("0.0123456"));
    // A decimal comma is accepted as well: "0,5" arrives in the meter as 0.5.
    editor.setCell(0, 1, 0, QStringLiteral("0,5"));
    editor.typed(0);
    EXPECT_TRUE(m_store.coefEditor.pages[0].Modified);
    editor.writeToMeter(0);
    EXPECT_FALSE(m_store.coefEditor.pages[0].Modified);
    const MaterialCoefTableData &sent = m_meter.coefs[0];
    EXPECT_EQ(sent.record(0).A0, 0.0123456f);
    // The neighbours of the edited cells go out with the values that were read.
    EXPECT_EQ(sent.record(0).A1, 0.00854f);
    EXPECT_EQ(sent.record(1).A0, 0.5f);
    EXPECT_EQ(sent.record(1).A1, 0.00852f);
    editor.loadFromMeter(0);
    // Reading back replaces the typed text by the page's own format: 0.0123456 is rounded to
    // 1.235e-02.
    EXPECT_EQ(editor.page(0)[0][0], QStringLiteral("1.235e-02"));
}

TEST_F(MaterialsEditorsTest, CoefACellThatHoldsNoNumberKeepsThePageIn)
{
    // A copy of the meter's table, to prove that a refused write leaves not even the good cells
    // behind.
    const MaterialCoefTableData before = m_meter.coefs[3];
    MaterialsCoef editor(context());
    editor.loadFromMeter(3);
    EXPECT_FALSE(editor.isInvalid(0, 0, 0));
    m_status.clear();
    struct Case
    {
        int record, column;
        const char *text;
        const char *cell; // as the status line names it
    };
    // Letters, an empty cell, and a number that is well formed but too large: 1e99 is beyond the
    // largest float, about 3.4e38.
    const Case cases[] = {
        {0, 0, "abc", "Birch (Wood, 1), A0"},
        {1, 3, "", "Beech (Wood, 2), A3"},
        {84, 2, "1e99", "New + processing, 20, A2"},
    };
    for (const Case &c : cases) {
        // Kept so that the cell can be put right at the end of the round. Otherwise the next round
        // would start with two bad cells, and the status line might name the older one.
        const QString was = editor.page(3)[size_t(c.record)][size_t(c.column)];
        editor.setCell(3, c.record, c.column, QString::fromLatin1(c.text));
        editor.typed(3);
        EXPECT_TRUE(editor.isInvalid(3, c.record, c.column)) << c.cell;
        EXPECT_EQ(m_status.last(), QStringLiteral("Not a number: ") + QString::fromLatin1(c.cell));
        editor.writeToMeter(3);
        EXPECT_EQ(m_status.last(), QStringLiteral("Nothing was written to the device. Not a number: ") +
                                       QString::fromLatin1(c.cell));
        editor.saveToFile();
        EXPECT_EQ(m_status.last(),
                  QStringLiteral("No file was written. Not a number: ") + QString::fromLatin1(c.cell));
        // The cells are checked before a file is chosen, so the user is not asked for a name in
        // vain.
        EXPECT_TRUE(m_prompts.choices.isEmpty());
        // The two requests are the reads of names and coefficients made by loadFromMeter(3); a
        // write would be a third.
        EXPECT_EQ(m_meter.requests.size(), 2) << c.cell;
        EXPECT_EQ(m_meter.coefs[3].bytes, before.bytes) << c.cell;
        EXPECT_TRUE(m_store.coefEditor.pages[3].Modified);
        editor.setCell(3, c.record, c.column, was);
        EXPECT_FALSE(editor.isInvalid(3, c.record, c.column)) << c.cell;
    }
    // Corrected, the page goes out; the empty cells of a page never loaded are no fault.
    editor.writeToMeter(3);
    EXPECT_FALSE(m_store.coefEditor.pages[3].Modified);
    EXPECT_FALSE(editor.isInvalid(0, 0, 0));
    // Text typed into a page that was not loaded is judged like any other, although the blanks
    // around it are not.
    editor.setCell(0, 0, 0, QStringLiteral("x"));
    EXPECT_TRUE(editor.isInvalid(0, 0, 0));
}

TEST_F(MaterialsEditorsTest, FileAndDefaultButtonsWaitWhileTheWorkerHoldsATable)
{
    MaterialsCoef coef(context());
    MaterialsNames names(context());
    // Runs once for each of the two requests of loadFromMeter(1), and each time the clicks find
    // the worker busy with StateCoefRead.
    m_meter.meanwhile = [&] {
        coef.loadDefaults(3);
        coef.loadFromFile(3);
        coef.saveToFile();
        names.loadDefaults();
        names.loadFromFile();
        names.saveToFile();
    };
    coef.loadFromMeter(1);
    // The table read for the planar page lands there, whatever was clicked meanwhile.
    EXPECT_EQ(coef.page(1), defaultCoefTexts(1));
    // Had the defaults for sensor 3 been let through, page 3 would hold text, and the sensor type
    // that serve() goes by could have moved away from 1.
    EXPECT_TRUE(coef.page(3)[0][0].isEmpty());
    EXPECT_EQ(m_store.tables.coefSensorType, 1);
    EXPECT_TRUE(names.texts()[39].english.isEmpty());
    EXPECT_TRUE(m_prompts.choices.isEmpty());

    // Before the USB library is loaded the worker holds nothing: the files and defaults work.
    m_meter.meanwhile = {};
    m_workerState = StateInit;
    names.loadDefaults();
    // Entry 39 is the last of the 40 materials, so the table was filled to its end.
    EXPECT_EQ(names.texts()[39].english, QStringLiteral("Aux. material-20"));
}

TEST_F(MaterialsEditorsTest, CoefAFailedRequestChangesNothing)
{
    MaterialsCoef editor(context());
    m_meter.fail = true;
    editor.loadFromMeter(2);
    // With the read failed the page must stay marked as not loaded; otherwise its blanks could
    // later be sent to the meter.
    EXPECT_TRUE(m_store.coefEditor.pages[2].NotLoaded);
    EXPECT_TRUE(editor.page(2)[0][0].isEmpty());
    editor.loadDefaults(2);
    // Filling with defaults needs no meter and works while requests fail. The write then fails,
    // and the page stays changed so that closing still asks about it.
    editor.writeToMeter(2);
    EXPECT_TRUE(m_store.coefEditor.pages[2].Modified);
}

TEST_F(MaterialsEditorsTest, CoefFileRoundTripAndTheSensorOfTheLastLoad)
{
    MaterialsCoef editor(context());
    editor.loadDefaults(3);
    // The extension is compared with its case: "tables.BIN" is not accepted, and the dialog comes
    // back offering "tables.BIN.bin", which the second answer confirms.
    m_prompts.files << path("tables.BIN") << path("tables.BIN.bin");
    editor.saveToFile();
    ASSERT_EQ(m_prompts.choices.size(), 2);
    EXPECT_EQ(m_prompts.choices[0].fileName, QStringLiteral("SondeCoefficients.bin"));
    EXPECT_EQ(m_prompts.choices[0].folder, m_dir.path() + QLatin1Char('/'));
    EXPECT_EQ(m_prompts.choices[1].fileName, QStringLiteral("tables.BIN.bin"));
    EXPECT_EQ(readBytes(path("tables.BIN.bin")), coefFileBytes(3, defaultCoefTable(3)));
    EXPECT_EQ(m_status.last(),
              QStringLiteral("The coefficients of the materials are written in a file \"tables.BIN.bin\""));
    // Saving updates the folder remembered for reading too.
    EXPECT_EQ(m_settings.readString("Config", "LastReadPath"), m_dir.path() + QLatin1Char('/'));

    // A second editor, so the texts compared below have to come from the file and not from the
    // first editor's cells.
    MaterialsCoef fresh(context());
    m_prompts.files << path("tables.BIN.bin");
    fresh.loadFromFile(3);
    EXPECT_EQ(fresh.page(3), defaultCoefTexts(3));
    EXPECT_EQ(m_store.tables.coefs.bytes, defaultCoefTable(3).bytes);
    EXPECT_FALSE(m_store.coefEditor.pages[3].NotLoaded);
    // A coefficient file leaves the page unchanged in the sense of the flag, whereas a names file
    // marks its table as modified.
    EXPECT_FALSE(m_store.coefEditor.pages[3].Modified);
}

TEST_F(MaterialsEditorsTest, CoefRefusedFilesSayWhyAndChangeNothing)
{
    ASSERT_TRUE(writeFile(path("Built-inCoefficients.bin"), coefFileBytes(0, defaultCoefTable(0))));
    // Cut to its first 88 bytes. It is also a file of sensor 0, yet opening it on page 1 reports
    // the read error and not the wrong sensor.
    ASSERT_TRUE(writeFile(path("short.bin"), coefFileBytes(0, defaultCoefTable(0)).left(88)));
    struct Case
    {
        const char *file;
        const char *text;
    };
    const Case cases[] = {
        {"Built-inCoefficients.bin", "This file contains the data for other sensor types (Built-in)"},
        {"short.bin", "Error reading file"},
    };
    MaterialsCoef editor(context());
    for (const Case &c : cases) {
        m_prompts.files << path(c.file);
        // Queued before the call, since loadFromFile() does not return until the message has been
        // answered.
        m_prompts.expect(QString::fromUtf8(c.text), Button::Ok);
        editor.loadFromFile(1);
        EXPECT_EQ(m_prompts.asked.last().text, QString::fromUtf8(c.text)) << c.file;
        EXPECT_TRUE(m_store.coefEditor.pages[1].NotLoaded) << c.file;
        // The page is still blank, so a refused file has not been filled in halfway.
        EXPECT_TRUE(editor.page(1)[0][0].isEmpty()) << c.file;
    }
    EXPECT_EQ(m_prompts.asked[0].caption, QStringLiteral("HYGO-2"));

    // A file that cannot be opened: Retry shows the dialog again, Ignore ends with the read error.
    m_prompts.files << path("absent.bin") << path("absent.bin");
    m_prompts.expect(QStringLiteral("I can not open the file."), Button::Retry);
    m_prompts.expect(QStringLiteral("I can not open the file."), Button::Ignore);
    m_prompts.expect(QStringLiteral("Error reading file"), Button::Ok);
    editor.loadFromFile(1);
    // Refusals are told in message boxes; the status line, which reports transfers, stays empty
    // through the whole test.
    EXPECT_TRUE(m_status.isEmpty());
}

TEST_F(MaterialsEditorsTest, CoefCloseAsksOnlyAfterAChange)
{
    struct Case
    {
        Button answer;
        bool closes;
        bool written;
    };
    for (const Case c :
         {Case{Button::Cancel, false, false}, Case{Button::No, true, false}, Case{Button::Yes, true, true}}) {
        // The meter lives on through the three rounds, so an earlier round's requests must not
        // count in this one.
        m_meter.requests.clear();
        MaterialsCoef editor(context());
        // A new editor has nothing to ask about, even after the Cancel round left the previous one
        // with changes.
        EXPECT_TRUE(editor.confirmClose());
        editor.loadDefaults(2);
        m_prompts.expect(QStringLiteral("Names was changed. Save parameters to device?"), c.answer);
        EXPECT_EQ(editor.confirmClose(), c.closes);
        EXPECT_EQ(m_meter.requests.contains(DeviceRequest::MaterialsCoefWr), c.written);
    }
    EXPECT_EQ(m_meter.coefs[2].bytes, defaultCoefTable(2).bytes);
}

TEST_F(MaterialsEditorsTest, CoefEachPageIsLoadedAndChangedOnItsOwn)
{
    // All four tables as they were, to show below which of them the final write touched.
    const std::array<MaterialCoefTableData, 4> before = m_meter.coefs;
    MaterialsCoef editor(context());
    editor.loadDefaults(3);
    editor.setCell(3, 0, 0, QStringLiteral("0.5"));
    editor.typed(3);
    // The built-in page in front was never loaded: nothing of it goes out, typing into it changes nothing.
    editor.setCell(0, 0, 0, QStringLiteral("0.25"));
    editor.typed(0);
    editor.writeToMeter(0);
    EXPECT_TRUE(m_meter.requests.isEmpty());
    EXPECT_FALSE(m_store.coefEditor.pages[0].Modified);
    // A cancelled open makes the built-in table the one To file saves; it was never loaded.
    m_prompts.files << std::nullopt;
    editor.loadFromFile(0);
    editor.saveToFile();
    // The one choice is the cancelled open. saveToFile() stopped before showing a dialog of its
    // own.
    EXPECT_EQ(m_prompts.choices.size(), 1);

    // Replaces the single coefficient table in the store, so the edit on page 3 has to survive in
    // that page's texts until the window is closed.
    editor.loadFromMeter(1);
    editor.setCell(1, 1, 0, QStringLiteral("0.75"));
    editor.typed(1);
    // One question covers both changed pages: Yes writes page 1 and page 3 and leaves the tables
    // of sensors 0 and 2 alone.
    m_prompts.expect(QStringLiteral("Names was changed. Save parameters to device?"), Button::Yes);
    EXPECT_TRUE(editor.confirmClose());
    EXPECT_EQ(m_meter.coefs[0].bytes, before[0].bytes);
    EXPECT_EQ(m_meter.coefs[1].record(1).A0, 0.75f);
    EXPECT_EQ(m_meter.coefs[2].bytes, before[2].bytes);
    EXPECT_EQ(m_meter.coefs[3].record(0).A0, 0.5f);
    // Record 1 was edited on page 1 only. The value 0.75 must not leak into the same record of
    // sensor 3.
    EXPECT_EQ(m_meter.coefs[3].record(1).A0, before[3].record(1).A0);
}

TEST_F(MaterialsEditorsTest, NamesFromDeviceToFileAndBack)
{
    MaterialsNames editor(context());
    editor.loadFromMeter();
    EXPECT_EQ(editor.texts()[0], (NameCells{QStringLiteral("Торф"), QStringLiteral("Peat")}));
    EXPECT_FALSE(m_store.namesEditor.table.NotLoaded);
    // As with coefficients, a capital extension is not accepted and the dialog returns with ".txt"
    // appended.
    m_prompts.files << path("names.TXT") << path("names.TXT.txt");
    editor.saveToFile();
    EXPECT_EQ(m_prompts.choices[0].fileName, QStringLiteral("Materials.txt"));
    EXPECT_EQ(readBytes(path("names.TXT.txt")), namesFileBytes(editor.texts()));
    EXPECT_FALSE(m_store.namesEditor.table.Modified);

    MaterialsNames fresh(context());
    // Empties the shared tables, so that "Peat" can get back into them from the file alone.
    m_store.tables = {};
    m_prompts.files << path("names.TXT.txt");
    fresh.loadFromFile();
    EXPECT_EQ(fresh.texts()[0], editor.texts()[0]);
    EXPECT_EQ(nameFieldToText(m_store.tables.names.nameField(0, LangEnglish)), QStringLiteral("Peat"));
    // Names read from a file differ from what the meter is known to hold, so they count as a
    // change still to be written.
    EXPECT_TRUE(m_store.namesEditor.table.Modified);
    EXPECT_EQ(m_status.last(), QStringLiteral("The material names are read from file \"names.TXT.txt\""));
}

TEST_F(MaterialsEditorsTest, NamesRefusedFilesSayWhyAndKeepTheCells)
{
    ASSERT_TRUE(writeFile(path("bad.txt"), namesFileHeader() + "01: a, b\r\n03: c, d\r\n"));
    const QByteArray whole = namesFileBytes(defaultNameTexts());
    ASSERT_TRUE(writeFile(path("short.txt"), whole.left(whole.indexOf("11: "))));
    struct Case
    {
        const char *file;
        QString text;
    };
    const Case cases[] = {
        {"bad.txt", QStringLiteral("The file contains invalid data. Line №4\n\n03: c, d\r\n")},
        {"short.txt", QStringLiteral("The file \"%1\" ends at line 12, before the names of all 40 materials.")
                          .arg(path("short.txt"))},
    };
    MaterialsNames editor(context());
    editor.loadFromMeter();
    const NamesGridTexts loaded = editor.texts();
    const MaterialNamesTableData inMeter = m_meter.names;
    for (const Case &c : cases) {
        m_prompts.files << path(c.file);
        m_prompts.expect(c.text, Button::Ok);
        editor.loadFromFile();
        EXPECT_EQ(m_prompts.asked.last().text, c.text) << c.file;
        EXPECT_TRUE(editor.texts() == loaded) << c.file;
        // The store's table still equals the meter's, so the lines that were good in a refused
        // file did not get into it.
        EXPECT_EQ(m_store.tables.names.bytes, inMeter.bytes) << c.file;
        EXPECT_FALSE(m_store.namesEditor.table.Modified) << c.file;
    }
    editor.writeToMeter();
    EXPECT_EQ(m_meter.names.bytes, inMeter.bytes);
}

TEST_F(MaterialsEditorsTest, NamesDefaultsGoToTheMeterAndALongNameIsCutAsTyped)
{
    MaterialsNames editor(context());
    // Nothing is loaded yet: typing marks nothing and the write sends nothing.
    editor.typed();
    editor.writeToMeter();
    EXPECT_FALSE(m_store.namesEditor.table.Modified);
    EXPECT_TRUE(m_meter.requests.isEmpty());
    editor.loadDefaults();
    EXPECT_TRUE(m_store.namesEditor.table.Modified);
    // Column 2 is the English name. Of the 25 characters typed 19 are kept, and the cell is cut at
    // once, so the user sees what the device will hold.
    editor.setCell(1, 2, QString(25, u'x'));
    EXPECT_EQ(editor.texts()[1].english, QString(19, u'x'));
    EXPECT_EQ(m_status.last(), QStringLiteral("The device keeps names of at most 19 characters"));
    // The names have a question of their own, and Yes writes them within confirmClose(), before it
    // returns.
    m_prompts.expect(QStringLiteral("The names have been changed. Record changes to the device?"),
                     Button::Yes);
    EXPECT_TRUE(editor.confirmClose());
    EXPECT_EQ(nameFieldToText(m_meter.names.nameField(0, LangRussian)), QStringLiteral("Материал-01"));
    EXPECT_EQ(nameFieldToText(m_meter.names.nameField(1, LangEnglish)), QString(19, u'x'));
    EXPECT_EQ(nameFieldToText(m_meter.names.nameField(39, LangEnglish)), QStringLiteral("Aux. material-20"));
    EXPECT_FALSE(m_store.namesEditor.table.Modified);
}
