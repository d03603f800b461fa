/*
 * Checks how main window settings and the projects folder pass through an INI file in a fresh
 * temporary folder for each test. Most tests put raw text or numbers into the file with Settings,
 * then compare what readMainWindowSettings makes of them, so damaged entries are tried as well as
 * good ones. The path from iniPath() is what links one Settings object to the next. The last tests
 * look at the bytes on disk: encoding, line ends, and a file over the size limit that has to stay
 * as it was.
 */
#include "support/ScriptedPrompts.h"

#include "core/lang/LangIndex.h"
#include "core/settings/MainSettings.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

const QRect Screen(0, 0, 1280, 800);

class MainSettingsTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
    // paths in a folder that was not created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString iniPath() const { return dir.filePath("Hygo.ini"); }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(MainSettingsTest, FirstStartWithNoSettingsFile)
{
    Settings settings(iniPath());
    const MainWindowSettings s = readMainWindowSettings(settings, Screen);
    // The default size 500 by 400 is centred on the screen: (1280 - 500) / 2 = 390 and (800 - 400)
    // / 2 = 200.
    EXPECT_EQ(s.normalGeometry, QRect(390, 200, 500, 400));
    EXPECT_FALSE(s.maximized);
    EXPECT_EQ(s.openTab, OpenTab::Comment);
    EXPECT_EQ(s.heightStringGridW, 0);
    EXPECT_EQ(s.heightStringGridGrad, 0);
    // This switch is on when its entry is missing, unlike the other switches here.
    EXPECT_TRUE(s.reportAddProjComment);
    EXPECT_FALSE(s.reportAddComments);
    EXPECT_FALSE(s.reportAutoWidth);
    EXPECT_FALSE(s.eepromVisible);
    EXPECT_FALSE(QFile::exists(iniPath())) << "reading alone creates no file";

    const QString projects = prepareProjectsFolder(settings, dir.path(), prompts, "HYGO", LangRussian);
    EXPECT_EQ(projects, dir.path() + "/Project/");
    EXPECT_TRUE(QFileInfo(projects).isDir());
    EXPECT_EQ(settings.readString("Projects", "LastProjectDir"), projects);
    // A missing counter counts as 0, and countUse returns the number after adding this use, so the
    // first call gives 1.
    EXPECT_EQ(countUse(settings), 1);
    EXPECT_EQ(countUse(settings), 2);
    // At the largest int the count stays where it is; adding one more would overflow.
    settings.writeInteger("Config", "Uses", std::numeric_limits<int>::max());
    EXPECT_EQ(countUse(settings), std::numeric_limits<int>::max());
}

TEST_F(MainSettingsTest, StoredGeometryIsFittedToTheScreen)
{
    struct Case
    {
        const char *name;
        // Holds just the entries a case is about. Keys left out take the defaults 390, 200, 500
        // and 400.
        QList<std::pair<const char *, const char *>> entries;
        QRect expected;
    };
    // The position is limited by the size already cut to the screen: width 2000 becomes 1280,
    // which leaves only Left 0. Left 1000 becomes 1280 - 500 = 780. Vertically 25 pixels stay free
    // below the window, so Top 700 becomes 800 - 400 - 25 = 375; at full height the same sum is
    // negative and 0 is used. A size of zero or less counts as missing and gives the default.
    const Case cases[] = {
        {"as stored",
         {{"Left", "10"}, {"Top", "20"}, {"Width", "600"}, {"Height", "500"}},
         {10, 20, 600, 500}},
        {"wider than the screen", {{"Left", "100"}, {"Width", "2000"}}, {0, 200, 1280, 400}},
        {"taller than the screen", {{"Top", "50"}, {"Height", "900"}}, {390, 0, 500, 800}}, // not -25
        {"top beyond the bottom", {{"Top", "700"}}, {390, 375, 500, 400}},
        {"right edge beyond the screen", {{"Left", "1000"}}, {780, 200, 500, 400}},
        {"negative position", {{"Left", "-30"}, {"Top", "-5"}}, {0, 0, 500, 400}},
        {"not numbers", {{"Left", "abc"}, {"Width", "5O0"}}, {390, 200, 500, 400}},
        {"no size", {{"Width", "0"}, {"Height", "-2147483648"}}, {390, 200, 500, 400}},
        {"positions at the ends of int",
         {{"Left", "2147483647"}, {"Top", "-2147483648"}},
         {780, 0, 500, 400}},
    };
    for (const Case &c : cases) {
        // Without this, entries of the case before would fill in for keys that the next one leaves
        // out: Top 20 from "as stored" would replace the default 200 in "wider than the screen".
        QFile::remove(iniPath());
        Settings settings(iniPath());
        // Values are written as text so that a case can hold what writeInteger could not, such as
        // "5O0" with a letter O in the middle, which has to give the default and not 5.
        for (const auto &[key, value] : c.entries)
            ASSERT_TRUE(settings.writeString("FormMain", key, value));
        EXPECT_EQ(readMainWindowSettings(settings, Screen).normalGeometry, c.expected) << c.name;
    }
    // On a second screen to the right the same rules apply from its own corner.
    QFile::remove(iniPath());
    Settings settings(iniPath());
    const QRect second(1280, 0, 1024, 768);
    // Centred within the second screen: (1024 - 500) / 2 = 262 from its left edge at 1280, and
    // (768 - 400) / 2 = 184 from the top.
    EXPECT_EQ(readMainWindowSettings(settings, second).normalGeometry, QRect(1280 + 262, 184, 500, 400));
    settings.writeInteger("FormMain", "Left", 1290);
    settings.writeInteger("FormMain", "Top", 20);
    EXPECT_EQ(readMainWindowSettings(settings, second).normalGeometry, QRect(1290, 20, 500, 400));
    // A screen to the left of the first: a stored position at the end of int does not wrap.
    settings.writeInteger("FormMain", "Left", std::numeric_limits<int>::max());
    // The right edge of this screen is at 0, so the largest Left for a width of 500 is -500.
    // Adding the width to the stored Left before limiting it would overflow. Top is still 20 from
    // the step above.
    const QRect left(-1024, 0, 1024, 768);
    EXPECT_EQ(readMainWindowSettings(settings, left).normalGeometry, QRect(-500, 20, 500, 400));
}

TEST_F(MainSettingsTest, OpenTabAndSwitches)
{
    struct Case
    {
        const char *openTab;
        OpenTab tab;
    };
    // Tab names match by exact case, and whatever is not "W" or "Grad" opens the Comment tab. The
    // file is not removed between cases because each one overwrites the same key.
    const Case tabs[] = {{"W", OpenTab::W},          {"Grad", OpenTab::Grad}, {"w", OpenTab::Comment},
                         {"grad", OpenTab::Comment}, {"", OpenTab::Comment},  {"Comment", OpenTab::Comment}};
    for (const Case &c : tabs) {
        Settings settings(iniPath());
        settings.writeString("FormMain", "OpenTab", c.openTab);
        EXPECT_EQ(readMainWindowSettings(settings, Screen).openTab, c.tab) << c.openTab;
    }

    struct Switch
    {
        const char *value;
        bool on;
    };
    // "Y" and "Yes" switch on, and case counts: "y" and "yes" are off.
    const Switch switches[] = {{"Y", true},  {"Yes", true}, {"yes", false}, {"y", false},
                               {"N", false}, {"", false},   {"No", false}};
    for (const Switch &c : switches) {
        Settings settings(iniPath());
        settings.writeString("Config", "ReportAutoWidth", c.value);
        // For this switch an empty entry differs from a missing one: empty is off here, while the
        // first start, with no entry, reads it as on.
        settings.writeString("Config", "ReportAddProjComment", c.value);
        settings.writeString("Debug", "EEPROM", c.value);
        const MainWindowSettings s = readMainWindowSettings(settings, Screen);
        EXPECT_EQ(s.reportAutoWidth, c.on) << c.value;
        EXPECT_EQ(s.reportAddProjComment, c.on) << c.value;
        EXPECT_EQ(s.eepromVisible, c.on) << c.value;
    }
}

TEST_F(MainSettingsTest, OldDefaultTableHeightCountsAsNoneStored)
{
    struct Case
    {
        const char *stored;
        int height;
    };
    // Only exactly 50 is dropped, so its neighbours 49 and 51 come back as stored. Zero, negative
    // numbers and text that is no number give 0 too, the same value as a missing entry.
    const Case cases[] = {{"50", 0}, {"0", 0}, {"-30", 0}, {"abc", 0}, {"49", 49}, {"51", 51}, {"300", 300}};
    for (const Case &c : cases) {
        Settings settings(iniPath());
        settings.writeString("FormMain", "HeightStringGridW", c.stored);
        settings.writeString("FormMain", "HeightStringGridGrad", c.stored);
        const MainWindowSettings s = readMainWindowSettings(settings, Screen);
        EXPECT_EQ(s.heightStringGridW, c.height) << c.stored;
        EXPECT_EQ(s.heightStringGridGrad, c.height) << c.stored;
    }
}

TEST_F(MainSettingsTest, MaximisedWindowKeepsItsNormalGeometry)
{
    Settings settings(iniPath());
    MainWindowState state;
    state.normalGeometry = QRect(30, 40, 700, 500);
    state.statusWindowSize = QSize(700, 150);
    state.heightStringGridW = 120;
    state.heightStringGridGrad = 80;
    state.openTab = OpenTab::Grad;
    // The first save is made with the window in its normal state and puts the geometry into the
    // file that the second save has to leave alone.
    saveMainWindowSettings(settings, state);

    state.maximized = true;
    // The rectangle of a maximised window fills the screen. If it were saved, the read below would
    // return it in place of 30, 40, 700, 500, and the window would have no smaller size to go back
    // to.
    state.normalGeometry = QRect(0, 0, 1280, 800);
    saveMainWindowSettings(settings, state);

    const MainWindowSettings s = readMainWindowSettings(settings, Screen);
    EXPECT_TRUE(s.maximized);
    EXPECT_EQ(s.normalGeometry, QRect(30, 40, 700, 500));
    EXPECT_EQ(s.heightStringGridW, 120);
    EXPECT_EQ(s.heightStringGridGrad, 80);
    EXPECT_EQ(s.openTab, OpenTab::Grad);
    // The default 0 differs from the saved size, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(settings.readInteger("frmStatus", "Width", 0), 700);
    EXPECT_EQ(settings.readInteger("frmStatus", "Height", 0), 150);
}

TEST_F(MainSettingsTest, ProjectsFolder)
{
    Settings settings(iniPath());
    // A stored folder that exists is used as it is and not written back.
    const QString stored = dir.filePath("Мои проекты");
    ASSERT_TRUE(QDir().mkpath(stored));
    settings.writeString("Projects", "LastProjectDir", stored);
    // Taken after the entry is written, so that a later time can only come from
    // prepareProjectsFolder writing the file again.
    const QDateTime before = QFileInfo(iniPath()).lastModified();
    EXPECT_EQ(prepareProjectsFolder(settings, dir.path(), prompts, "HYGO", LangRussian), stored);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Project")));
    EXPECT_EQ(QFileInfo(iniPath()).lastModified(), before);

    // A stored folder that is gone falls back to Project, which is then stored.
    settings.writeString("Projects", "LastProjectDir", dir.filePath("gone"));
    EXPECT_EQ(prepareProjectsFolder(settings, dir.path(), prompts, "HYGO", LangRussian),
              dir.path() + "/Project/");
    EXPECT_EQ(settings.readString("Projects", "LastProjectDir"), dir.path() + "/Project/");
}

TEST_F(MainSettingsTest, ProjectsFolderThatCannotBeCreatedIsReported)
{
    // With a plain file as the base, creating a folder below it fails whatever rights the user
    // running the test has.
    const QString file = dir.filePath("NotAFolder");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Settings settings(iniPath());
    // Scripted before the call, because the warning is raised and answered inside
    // prepareProjectsFolder.
    prompts.expect("Can't create folder \"", Prompts::Button::Ok);
    prepareProjectsFolder(settings, file, prompts, "HYGO", LangEnglish);
    // A fatal check, since the lines below read element 0 and the list would be empty if no
    // warning had come.
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].caption, "HYGO");
    EXPECT_EQ(prompts.asked[0].icon, Prompts::Icon::Warning);
    EXPECT_TRUE(prompts.asked[0].text.endsWith("Project/\""));
    // The folder that could not be made is not remembered as the last one used.
    EXPECT_FALSE(settings.valueExists("Projects", "LastProjectDir"));
}

TEST_F(MainSettingsTest, SettingsFileIsUtf8)
{
    Settings settings(iniPath());
    ASSERT_TRUE(settings.writeString("Projects", "LastProjectDir", "/home/Иван/Проекты"));
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares raw bytes, so both the UTF-8 text and the CRLF line end are fixed, on each
    // platform.
    EXPECT_TRUE(f.readAll().contains("LastProjectDir=/home/Иван/Проекты\r\n"));
    // A second Settings object reads the entry from disk, so the value cannot come from the memory
    // of the one that wrote it.
    EXPECT_EQ(Settings(iniPath()).readString("Projects", "LastProjectDir"), "/home/Иван/Проекты");
}

TEST_F(MainSettingsTest, AFileTooLargeIsReadAsDefaultsAndNeverWritten)
{
    QFile huge(iniPath());
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("[Config]\r\nLangId=Rus\r\n");
    // One byte over the limit is enough to be refused. Growing the file keeps the valid entries at
    // its start, so LangId would be found if the file were read after all.
    ASSERT_TRUE(huge.resize(IniFile::MaxFileSize + 1)); // sparse
    huge.close();

    Settings settings(iniPath());
    // The file says Rus; getting the caller's default back shows that nothing of it was used.
    EXPECT_EQ(settings.readString("Config", "LangId", "First"), QString("First"));
    EXPECT_EQ(settings.refusal(LangEnglish),
              QString("The settings file \"%1\" is larger than 64 MB and was not read: the program runs with "
                      "the default settings and leaves that file as it is.")
                  .arg(iniPath()));
    EXPECT_FALSE(settings.writeString("Config", "LangId", "Eng"));
    EXPECT_EQ(QFileInfo(iniPath()).size(), IniFile::MaxFileSize + 1);
    ASSERT_TRUE(huge.open(QIODevice::ReadOnly));
    // The 22 bytes are the two lines written above, 10 and 12 with their line ends. Together with
    // the size they show that the refused write left the file alone.
    EXPECT_EQ(huge.read(22), QByteArray("[Config]\r\nLangId=Rus\r\n"));
}
