#include "core/lang/TextCatalogue.h"
#include "core/lang/LangFiles.h"
#include "core/lang/LangTable.h"
#include "core/text/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <thread>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TextCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ru = langFileFor(dir.path(), LangRussian);
        en = langFileFor(dir.path(), LangEnglish);
        texts.setLanguage(LangEnglish, en);
    }
    QString getLangMessage(const QString &key) { return texts.message(key); }

    QTemporaryDir dir;
    QString ru, en;
    TextCatalogue texts;
};

} // namespace

TEST_F(TextCatalogueTest, FirstLookupCreatesBothFilesWithEveryKeyInTableOrder)
{
    EXPECT_EQ(getLangMessage("File"), "File");
    for (const QString &path : {ru, en}) {
        const IniFile ini(path);
        QList<QByteArray> expected;
        for (const LangEntry &e : langTable())
            expected.append(e.key);
        EXPECT_EQ(ini.keyNames("Messages"), expected) << path.toStdString();
    }
    EXPECT_EQ(langTable().size(), 68u);
    EXPECT_TRUE(readAll(ru).contains("File=Файл\r\n"));
}

TEST_F(TextCatalogueTest, EveryBuiltInTextReadsBackExactly)
{
    // Line breaks, trailing blanks, Cyrillic and Latin must survive the file.
    for (const quint8 lang : {LangRussian, LangEnglish}) {
        texts.setLanguage(lang, langFileFor(dir.path(), lang));
        for (const LangEntry &e : langTable())
            EXPECT_EQ(getLangMessage(e.key), QString::fromUtf8(lang == LangEnglish ? e.en : e.ru)) << e.key;
    }
    texts.setLanguage(LangRussian, ru);
    EXPECT_EQ(getLangMessage("ErrSaveFile2"), "\nПовторить попытку записи?");
    EXPECT_EQ(getLangMessage("ReportTitleW"), "HYGO-2. Измеренные значения влажностей. ");
}

TEST_F(TextCatalogueTest, UserEditsAreShownUntilAKeyGoesMissing)
{
    ASSERT_EQ(getLangMessage("File"), "File");
    {
        IniFile ini(en);
        ASSERT_TRUE(ini.writeString("Messages", "File", "Document"));
        ASSERT_TRUE(ini.writeString("Messages", "MyOwnKey", "kept"));
        ASSERT_TRUE(ini.deleteKey("Messages", "Edit"));
    }
    texts.refresh();
    EXPECT_EQ(getLangMessage("File"), "Document");
    // The missing key regenerates both files: its text comes back and the edit of "File" is lost.
    EXPECT_EQ(getLangMessage("Edit"), "Edit");
    EXPECT_EQ(getLangMessage("File"), "File");
    EXPECT_EQ(IniFile(en).readString("Messages", "MyOwnKey"), "kept");
    EXPECT_TRUE(IniFile(ru).valueExists("Messages", "Edit"));
}

TEST_F(TextCatalogueTest, UnknownKeyIsEmptyEveryTimeAndRegenerates)
{
    ASSERT_EQ(getLangMessage("File"), "File");
    for (int i = 0; i < 2; ++i) {
        IniFile(en).writeString("Messages", "File", "Edited");
        EXPECT_EQ(getLangMessage("NoSuchKey"), "");
        EXPECT_EQ(getLangMessage("File"), "File") << "pass " << i;
    }
}

TEST_F(TextCatalogueTest, EmptyValueCountsAsMissing)
{
    ASSERT_EQ(getLangMessage("Title"), "HYGO");
    IniFile(en).writeString("Messages", "Title", "");
    texts.refresh();
    EXPECT_EQ(getLangMessage("Title"), "HYGO");
    EXPECT_EQ(IniFile(en).readString("Messages", "Title"), "HYGO");
}

TEST_F(TextCatalogueTest, NoLanguageChosenFindsNothingAndWritesNothing)
{
    texts.setLanguage(LangEnglish);
    EXPECT_EQ(getLangMessage("File"), "");
    EXPECT_FALSE(QFile::exists(ru));
}

TEST_F(TextCatalogueTest, UnwritableFolderGivesEmptyTexts)
{
    const QString blocker = dir.filePath("Blocked");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // a file where the Language folder should be
    f.close();
    texts.setLanguage(LangEnglish, blocker + "/Language/English.ini");
    EXPECT_EQ(getLangMessage("File"), "");
}

TEST_F(TextCatalogueTest, AnEditShowsAfterTheNextRefreshNotBefore)
{
    ASSERT_EQ(getLangMessage("File"), "File");
    ASSERT_TRUE(IniFile(en).writeString("Messages", "File", "Document"));
    // Between two commands the texts stay those read at the last one.
    EXPECT_EQ(getLangMessage("File"), "File");
    texts.refresh();
    EXPECT_EQ(getLangMessage("File"), "Document");
    // A refresh with the file unchanged keeps what was read.
    texts.refresh();
    EXPECT_EQ(getLangMessage("File"), "Document");
    // A language file deleted since: the next lookup writes both files again.
    ASSERT_TRUE(QFile::remove(en));
    texts.refresh();
    EXPECT_EQ(getLangMessage("File"), "File");
    EXPECT_TRUE(QFile::exists(en));
}

TEST_F(TextCatalogueTest, KeysCompareWithoutRegardToCaseAndTheFirstDuplicateWins)
{
    ASSERT_EQ(getLangMessage("File"), "File");
    QFile file(en);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("MYKEY=first\r\nmykey=second\r\n");
    file.close();
    texts.refresh();
    EXPECT_EQ(getLangMessage("MyKey"), "first");
    EXPECT_EQ(getLangMessage("mykey"), "first");
    EXPECT_EQ(getLangMessage("FILE"), "File");
}

TEST_F(TextCatalogueTest, PairsFollowTheLanguageAndTheLanguageItsFile)
{
    constexpr TextPair pair{"Материал", "Material"};
    EXPECT_EQ(texts.text(pair), "Material");
    EXPECT_EQ(getLangMessage("File"), "File");
    texts.setLanguage(LangRussian, ru);
    EXPECT_EQ(texts.language(), LangRussian);
    EXPECT_EQ(texts.text(pair), "Материал");
    EXPECT_EQ(getLangMessage("File"), "Файл");
    EXPECT_EQ(TextCatalogue().language(), LangRussian);
    EXPECT_EQ(TextCatalogue(LangEnglish).text(pair), "Material");
}

// The catalogue reads only the lines that can hold the built-in keys; it must find what a reader of the
// whole file finds.
TEST_F(TextCatalogueTest, ReadsTheBuiltInKeysAsAReaderOfTheWholeFile)
{
    ASSERT_EQ(getLangMessage("File"), "File");
    const QByteArray cases[] = {
        "\xEF\xBB\xBF[Messages]\r\nFile=with mark\r\n",
        "; File=comment\r\n# Edit=comment\r\n[Messages]\r\n  ; Open=indented comment\r\nFile=after\r\n",
        "[Other]\r\nFile=other\r\n[ messages ]\r\n  FILE \t=  \t spaced value \t \r\n[Other]\r\nEdit=o\r\n",
        "[Messages]\rFile=cr only\rEdit=second\n\nUndo=lf only\n",
        QByteArray("[Messages]\r\nFile=before nul\r\nEdit=x") + '\0' + "\r\nUndo=after nul\r\n",
        "[Messages]\r\nfile=first\r\nFile=second\r\n=empty key\r\nEdit\r\nOpen =\r\n",
        "[Messages\r\nFile=under a broken header\r\n[Messages] trailing\r\nEdit=e\r\n",
        "File=outside\r\n[Messages]\r\nTitle=\"quoted \"\r\nSave=a=b\r\nFi le=x\r\n",
        "[Messages]\r\nUndoHint=Undo=not a key\r\nUserKeyOfAnotherLength=v\r\nUndo2=v\r\n",
    };
    for (const QByteArray &content : cases) {
        QFile file(en);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        texts.setLanguage(LangEnglish, en);
        for (const LangEntry &e : langTable()) {
            const QString whole = decodeLangText(IniFile(en).readString("Messages", e.key));
            if (!whole.isEmpty()) {
                EXPECT_EQ(getLangMessage(e.key), whole) << e.key << " in " << content.toStdString();
            }
        }
    }
}

// The device worker composes texts while the window thread switches the language and refreshes.
TEST_F(TextCatalogueTest, LookupsFromAnotherThreadDuringSwitches)
{
    ASSERT_EQ(getLangMessage("File"), "File");
    std::thread worker([this] {
        for (int i = 0; i < 2000; ++i) {
            const QString file = texts.message(QStringLiteral("File"));
            ASSERT_TRUE(file == "File" || file == "Файл") << file.toStdString();
            const QString pair = texts.text({"да", "yes"});
            ASSERT_TRUE(pair == "yes" || pair == "да");
        }
    });
    for (int i = 0; i < 200; ++i) {
        texts.setLanguage(i % 2 ? LangEnglish : LangRussian, i % 2 ? en : ru);
        texts.refresh();
    }
    worker.join();
}

TEST(LangText, EncodingRoundTrips)
{
    const QString cases[] = {
        "plain",          "\nleading break", "a\nb\r\nc", " padded ", "\"quoted\"", "'single'",
        "back\\slash\\n", "tab\t",           "",          "Язык 😀",   "\\",         "ends with \\",
    };
    for (const QString &text : cases) {
        const QByteArray stored = encodeLangText(text);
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

TEST_F(TextCatalogueTest, AFileTooLargeIsNeitherReadNorReplaced)
{
    // Sparse: the size is there, the disk space is not.
    QFile huge(en);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(en).absolutePath()));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("[Messages]\r\nComment=Not the built-in text\r\n");
    ASSERT_TRUE(huge.resize(IniFile::MaxFileSize + 1));
    huge.close();
    texts.setLanguage(LangEnglish, en);

    EXPECT_EQ(getLangMessage("Comment"), langTableText("Comment", LangEnglish));
    EXPECT_TRUE(texts.refusal().startsWith(QString("The language file \"%1\" is larger than 64 MB").arg(en)));
    // Regenerating the files for another key leaves it too.
    createLangFiles(dir.path() + "/Language");
    EXPECT_EQ(QFileInfo(en).size(), IniFile::MaxFileSize + 1);
    QFile kept(en);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.read(64).startsWith("[Messages]\r\nComment=Not the built-in text"));
    EXPECT_TRUE(QFileInfo::exists(ru));
}
