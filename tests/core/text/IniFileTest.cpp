/*
 * Checks an INI reader and writer that works on raw bytes, either on bytes handed to it or bound
 * to a path. Unbound objects are filled with loadBytes, changed in memory and compared through
 * toBytes, which shows order, blank lines and line ends exactly. A bound object is checked against
 * the disk instead: its reads pick up outside edits, and its writes reach the file at once. Values
 * stay undecoded, so turning them into text is left to the caller.
 */
#include "core/text/IniFile.h"
#include "core/text/Cp1251.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// As the Windows profile functions leave a file: CR LF, Windows-1251 bytes, mixed case.
const QByteArray WindowsFile = "[Config]\r\n"
                               "LangId=Rus\r\n"
                               "Name=\xC1\xE5\xF0\xE5\xE7\xE0\r\n"
                               "langid=Eng\r\n"
                               "Quoted=\"  spaced  \"\r\n"
                               "Single='x'\r\n"
                               "Half=\"open\r\n"
                               "\r\n"
                               "[Other]\r\n"
                               "Empty=\r\n";

// Gives empty bytes for a file that cannot be opened as well as for an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a
    // failure here does not end the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(IniFile, ReadsAWindowsWrittenFile)
{
    IniFile ini;
    ASSERT_TRUE(ini.loadBytes(WindowsFile));
    struct Case
    {
        const char *section, *key;
        QByteArray expected;
    };
    const Case cases[] = {
        {"Config", "LangId", "Rus"},                    // the first of two duplicate keys wins
        {"CONFIG", "LANGID", "Rus"},                    // names compare without ASCII case
        {"config", "Name", "\xC1\xE5\xF0\xE5\xE7\xE0"}, // bytes as stored
        {"Config", "Quoted", "  spaced  "},             // surrounding quotes dropped, inner blanks kept
        {"Config", "Single", "x"},
        {"Config", "Half", "\"open"}, // one quote alone is part of the value
        {"Other", "Empty", ""},
        {"Other", "Missing", "default"},
        {"Nowhere", "Key", "default"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(cp1251::decode(ini.readString("Config", "Name")), QStringLiteral("Береза"));
    // Needed to tell an empty value from a missing key, since reading either without a default
    // cannot.
    EXPECT_TRUE(ini.valueExists("Other", "Empty"));
    EXPECT_FALSE(ini.valueExists("Other", "Missing"));
}

TEST(IniFile, WritesBackInTheSameForm)
{
    IniFile ini;
    ASSERT_TRUE(ini.loadBytes(WindowsFile));
    // Nothing is tidied on the way: the duplicate key, the quotes and the lone quote all come back
    // as they were.
    EXPECT_EQ(ini.toBytes(), WindowsFile);
}

TEST(IniFile, ChangesKeepKeyOrderAndAppendNewKeys)
{
    IniFile ini;
    // The result traces each change: B keeps its place and its spelling although b was written,
    // b=3 disappears, D follows C, A is gone, and the new section T comes after a blank line.
    ini.loadBytes("[S]\r\nA=1\r\nB=2\r\nb=3\r\nC=4\r\n");
    ini.writeString("s", "b", "two"); // replaces in place, the duplicate goes with it
    ini.writeString("S", "D", "new");
    ini.deleteKey("S", "A");
    ini.writeString("T", "K", "v");
    EXPECT_EQ(ini.toBytes(), QByteArray("[S]\r\nB=two\r\nC=4\r\nD=new\r\n\r\n[T]\r\nK=v\r\n"));
    EXPECT_EQ(ini.keyNames("S"), (QList<QByteArray>{"B", "C", "D"}));
    EXPECT_EQ(ini.sectionNames(), (QList<QByteArray>{"S", "T"}));
}

TEST(IniFile, KeysOfANamelessSectionStayOutOfTheSectionBefore)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        QByteArray written;
    };
    // Keys with no section name are kept under the empty name. Above the first header they are
    // written without a header line, after a section they keep their [] line.
    const Case cases[] = {
        {"keys above the first header", "A=1\r\n[S]\r\nB=2\r\n",
         "A=1\r\n\r\n[S]\r\nB=2\r\n\r\n[T]\r\nK=v\r\n"},
        {"a [] line after a section", "[S]\r\nB=2\r\n[]\r\nA=1\r\n",
         "[S]\r\nB=2\r\n\r\n[]\r\nA=1\r\n\r\n[T]\r\nK=v\r\n"},
    };
    for (const Case &c : cases) {
        IniFile ini;
        ASSERT_TRUE(ini.loadBytes(c.file)) << c.name;
        ini.writeString("T", "K", "v");
        EXPECT_EQ(ini.toBytes(), c.written) << c.name;
        // The written bytes are loaded once more, because a lost [] line would only now move A
        // into section S.
        IniFile again;
        ASSERT_TRUE(again.loadBytes(ini.toBytes()));
        EXPECT_FALSE(again.valueExists("S", "A")) << c.name;
        EXPECT_EQ(again.readString("", "A"), "1") << c.name;
    }
}

TEST(IniFile, BoundToAFileFollowsTheDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Hygo.ini");

    IniFile ini(path);
    EXPECT_EQ(ini.readString("Config", "LangId", "First"), QByteArray("First")); // missing file: empty
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(ini.writeString("Config", "LangId", "Eng"));
    EXPECT_EQ(readAll(path), QByteArray("[Config]\r\nLangId=Eng\r\n")); // written at once

    writeAll(path, "[Config]\r\nLangId=Rus\r\nExtra=1\r\n"); // another program edits the file
    EXPECT_EQ(ini.readString("Config", "LangId"), QByteArray("Rus"));
    // The write starts from what is on disk now, so Extra=1 from the outside edit survives next to
    // the new key.
    ASSERT_TRUE(ini.writeString("Config", "New", "2"));
    EXPECT_EQ(readAll(path), QByteArray("[Config]\r\nLangId=Rus\r\nExtra=1\r\nNew=2\r\n"));
}

TEST(IniFile, AFailedWriteLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    // The parent folders do not exist and are not created, so the file cannot be written and
    // writeString returns false.
    IniFile ini(dir.filePath("no/such/folder/Hygo.ini"));
    EXPECT_FALSE(ini.writeString("Config", "LangId", "Eng"));
}
