/*
 * Checks the language files that supply the program's texts, and the encoding that lets those
 * texts survive an INI file. A lookup reads the file chosen by setLangFilePath, which is state
 * shared by the whole process. When a key is missing or empty, both language files are written
 * again from the built-in table and the lookup is answered from there. This restores lost texts
 * but discards user edits to built-in keys.
 */
#include "core/lang/LangFiles.h"
#include "core/lang/LangIndex.h"
#include "core/lang/LangTable.h"
#include "core/text/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh folder with English chosen and no language file in it yet. A failed
// assertion in SetUp keeps the test body from running.
class LangFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ru = langFileFor(dir.path(), LangRussian);
        en = langFileFor(dir.path(), LangEnglish);
        setLangFilePath(en);
    }
    // The path outlives the fixture, so it is cleared before the folder is deleted; otherwise
    // later lookups would still point there.
    void TearDown() override { setLangFilePath({}); }

    QTemporaryDir dir;
    QString ru, en;
};

} // namespace

TEST_F(LangFilesTest, FirstLookupCreatesBothFilesWithEveryKeyInTableOrder)
{
    EXPECT_EQ(getLangMessage("File"), "File");
    for (const QString &path : {ru, en}) {
        const IniFile ini(path);
        QList<QByteArray> expected;
        for (const LangEntry &e : langTable())
            expected.append(e.key);
        // Comparing whole lists catches a missing, extra or misplaced key alike.
        EXPECT_EQ(ini.keyNames("Messages"), expected) << path.toStdString();
    }
    EXPECT_EQ(langTable().size(), 68u);
    // The raw bytes are checked because reading through IniFile would hide the UTF-8 encoding and
    // the CRLF line end.
    EXPECT_TRUE(readAll(ru).contains("File=Файл\r\n"));
}

TEST_F(LangFilesTest, EveryBuiltInTextReadsBackExactly)
{
    // Line breaks, trailing blanks, Cyrillic and Latin must survive the file.
    for (const quint8 lang : {LangRussian, LangEnglish}) {
        setLangFilePath(langFileFor(dir.path(), lang));
        for (const LangEntry &e : langTable())
            EXPECT_EQ(getLangMessage(e.key), QString::fromUtf8(lang == LangEnglish ? e.en : e.ru)) << e.key;
    }
    setLangFilePath(ru);
    // A leading line break and, below, a trailing blank are what a line-based file would most
    // easily lose.
    EXPECT_EQ(getLangMessage("ErrSaveFile2"), "\nПовторить попытку записи?");
    EXPECT_EQ(getLangMessage("ReportTitleW"), "HYGO-2. Измеренные значения влажностей. ");
}

TEST_F(LangFilesTest, UserEditsAreShownUntilAKeyGoesMissing)
{
    ASSERT_EQ(getLangMessage("File"), "File");
    {
        IniFile ini(en);
        ASSERT_TRUE(ini.writeString("Messages", "File", "Document"));
        ASSERT_TRUE(ini.writeString("Messages", "MyOwnKey", "kept"));
        ASSERT_TRUE(ini.deleteKey("Messages", "Edit"));
    }
    // The edit shows without setting the path again, so an earlier lookup of the same key does not
    // hide a changed file.
    EXPECT_EQ(getLangMessage("File"), "Document");
    // The missing key regenerates both files: its text comes back and the edit of "File" is lost.
    EXPECT_EQ(getLangMessage("Edit"), "Edit");
    EXPECT_EQ(getLangMessage("File"), "File");
    // Regeneration rewrites the table's keys and leaves a key it does not know in place.
    EXPECT_EQ(IniFile(en).readString("Messages", "MyOwnKey"), "kept");
    EXPECT_TRUE(IniFile(ru).valueExists("Messages", "Edit"));
}

TEST_F(LangFilesTest, UnknownKeyIsEmptyEveryTimeAndRegenerates)
{
    ASSERT_EQ(getLangMessage("File"), "File");
    // The second pass shows that an unknown key is not remembered: it regenerates the files again
    // and wipes the new edit too.
    for (int i = 0; i < 2; ++i) {
        IniFile(en).writeString("Messages", "File", "Edited");
        EXPECT_EQ(getLangMessage("NoSuchKey"), "");
        EXPECT_EQ(getLangMessage("File"), "File") << "pass " << i;
    }
}

TEST_F(LangFilesTest, EmptyValueCountsAsMissing)
{
    ASSERT_EQ(getLangMessage("Title"), "HYGO");
    IniFile(en).writeString("Messages", "Title", "");
    EXPECT_EQ(getLangMessage("Title"), "HYGO");
}

TEST_F(LangFilesTest, NoLanguageChosenFindsNothingAndWritesNothing)
{
    setLangFilePath({});
    EXPECT_EQ(getLangMessage("File"), "");
    EXPECT_FALSE(QFile::exists(ru));
}

TEST_F(LangFilesTest, UnwritableFolderGivesEmptyTexts)
{
    const QString blocker = dir.filePath("Blocked");
    QFile f(blocker);
    // No folder can be created beneath a regular file, so the write fails whatever rights the test
    // runs with.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // a file where the Language folder should be
    f.close();
    setLangFilePath(blocker + "/Language/English.ini");
    EXPECT_EQ(getLangMessage("File"), "");
}

TEST(LangText, EncodingRoundTrips)
{
    // A backslash followed by the letter n must not come back as a line break, so backslashes need
    // escaping as well.
    const QString cases[] = {
        "plain",          "\nleading break", "a\nb\r\nc", " padded ", "\"quoted\"", "'single'",
        "back\\slash\\n", "tab\t",           "",          "Язык 😀",   "\\",         "ends with \\",
    };
    for (const QString &text : cases) {
        const QByteArray stored = encodeLangText(text);
        // A raw line break would end the INI entry early.
        EXPECT_FALSE(stored.contains('\n')) << text.toStdString();
        IniFile ini;
        ASSERT_TRUE(ini.writeString("Messages", "K", stored));
        IniFile back;
        ASSERT_TRUE(back.loadBytes(ini.toBytes()));
        EXPECT_EQ(decodeLangText(back.readString("Messages", "K")), text) << text.toStdString();
    }
    EXPECT_EQ(encodeLangText("\nRetry"), "\\nRetry");
    EXPECT_EQ(decodeLangText("C:\\temp"), "C:\\temp"); // an unknown escape typed by a user stays
}
