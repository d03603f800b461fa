#include "core/materials/NamesFile.h"

#include "core/materials/MeterModel.h"
#include "core/text/Cp1251.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

const QByteArray Header =
    cp1251::encode(u"Файл имен материалов HYGO-2. Materials names file HYGO-2.\r\n\r\n");

NamesFileRead readNames(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readNamesFile(buffer);
}

QByteArray fileLine(int row, const QString &russian, const QString &english, const char *end = "\r\n")
{
    return QByteArray::number(row).rightJustified(2, '0') + ": " + cp1251::encode(russian) + ", " +
           cp1251::encode(english) + end;
}

NamesGridTexts mixed()
{
    NamesGridTexts texts = defaultNameTexts();
    texts[0] = {QStringLiteral("Кирпич старый"), QStringLiteral("Old brick")};
    texts[4] = {};
    texts[27] = {QStringLiteral("Длинное имя 19 букв"), QStringLiteral("x")}; // as long as the meter keeps
    return texts;
}

} // namespace

TEST(NamesFile, DefaultsFileByteForByte)
{
    const QByteArray bytes = namesFileBytes(defaultNameTexts());
    EXPECT_EQ(Header.size(), 61);
    EXPECT_TRUE(
        bytes.startsWith(Header + fileLine(1, QStringLiteral("Материал-01"), QStringLiteral("Material-01"))));
    EXPECT_TRUE(
        bytes.contains(fileLine(20, QStringLiteral("Материал-20"), QStringLiteral("Material-20")) + "\r\n" +
                       fileLine(1, QStringLiteral("Доп. материал-01"), QStringLiteral("Aux. material-01"))));
    EXPECT_TRUE(bytes.endsWith(
        fileLine(20, QStringLiteral("Доп. материал-20"), QStringLiteral("Aux. material-20")) + "\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 2 + 20 + 1 + 20 + 1);
    EXPECT_TRUE(namesFileBytes(mixed()).contains("\r\n05: , \r\n"));
}

TEST(NamesFile, ReadsBackWhatItWrote)
{
    for (const NamesGridTexts &texts : {defaultNameTexts(), mixed(), NamesGridTexts{}}) {
        const NamesFileRead read = readNames(namesFileBytes(texts));
        EXPECT_EQ(read.status, NamesFileRead::Read);
        EXPECT_TRUE(read.texts == texts);
    }
}

// The first `count` lines of a file, as `head -n` cuts them.
QByteArray firstLines(const QByteArray &bytes, int count)
{
    qsizetype end = 0;
    for (int i = 0; i < count; ++i)
        end = bytes.indexOf('\n', end) + 1;
    return bytes.left(end);
}

TEST(NamesFile, AFileThatEndsBeforeTheLastEntryIsRefused)
{
    const QByteArray whole = namesFileBytes(defaultNameTexts());
    struct Case
    {
        int lines;      // kept of the whole file
        int lineNumber; // where it ended, or 0 for a file that is read
        int entriesRead;
    };
    // Header 1-2, first group 3-22, separator 23, second group 24-43, the last empty line 44.
    const Case cases[] = {{12, 12, 10}, {22, 22, 20}, {23, 23, 20}, {24, 24, 21},
                          {42, 42, 39}, {43, 0, 40},  {44, 0, 40}};
    for (const Case &c : cases) {
        const NamesFileRead read = readNames(firstLines(whole, c.lines));
        EXPECT_EQ(read.status, c.lineNumber ? NamesFileRead::EndedEarly : NamesFileRead::Read) << c.lines;
        EXPECT_EQ(read.lineNumber, c.lineNumber) << c.lines;
        for (int e = 0; e < NamesEntryCount; ++e)
            EXPECT_TRUE(read.texts[size_t(e)] ==
                        (e < c.entriesRead ? defaultNameTexts()[size_t(e)] : NameCells{}))
                << c.lines << " " << e;
    }
}

TEST(NamesFile, LinesAsTheReaderTakesThem)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        NamesFileRead::Status status;
        int lineNumber;         // of the invalid line, or the last one
        QByteArray line;        // the invalid line, or the last one
        NamesGridTexts shown{}; // the cells read
    };
    const QByteArray first = fileLine(1, QStringLiteral("Песок, мокрый"), QStringLiteral("Wet sand"));
    const QByteArray long1 = fileLine(1, QString(70, u'ж'), QString(70, u'w'));
    NamesGridTexts twoRows{};
    twoRows[0] = {QStringLiteral("а"), QStringLiteral("b")};
    twoRows[1] = {QStringLiteral("в"), QStringLiteral("d")};
    NamesGridTexts commaInside{};
    commaInside[0] = {QStringLiteral("Песок"), QStringLiteral("мокрый, Wet sand")};
    NamesGridTexts emptyCells{};
    NamesGridTexts lfOnly{};
    lfOnly[0] = {QStringLiteral("а"), QStringLiteral("engl")};
    const QByteArray longest = fileLine(1, QString(19, u'ж'), QString(19, u'w'));
    NamesGridTexts longestRow{};
    longestRow[0] = {QString(19, u'ж'), QString(19, u'w')};
    const QByteArray tooLong = fileLine(2, QString(19, u'ж'), QString(20, u'w'));
    const Case cases[] = {
        {"two rows, then the end", Header + fileLine(1, "а", "b") + fileLine(2, "в", "d"),
         NamesFileRead::EndedEarly, 4, fileLine(2, "в", "d"), twoRows},
        {"a Russian name with a comma", Header + first, NamesFileRead::EndedEarly, 3, first, commaInside},
        {"two empty names", Header + "01: , \r\n", NamesFileRead::EndedEarly, 3, "01: , \r\n", emptyCells},
        {"a line ended by LF alone", Header + fileLine(1, "а", "engli", "\n"), NamesFileRead::EndedEarly, 3,
         fileLine(1, "а", "engli", "\n"), lfOnly},
        {"group 4 begins with row 02", Header + fileLine(2, "a", "b"), NamesFileRead::InvalidLine, 3,
         fileLine(2, "a", "b")},
        {"no comma", Header + "01: nothing\r\n", NamesFileRead::InvalidLine, 3, "01: nothing\r\n"},
        {"too short", Header + "01\r\n", NamesFileRead::InvalidLine, 3, "01\r\n"},
        {"nothing at all", {}, NamesFileRead::InvalidLine, 0, {}},
        {"only the header", Header, NamesFileRead::InvalidLine, 2, "\r\n"},
        {"19 characters are kept", Header + longest, NamesFileRead::EndedEarly, 3, longest, longestRow},
        {"20 characters are more than the meter keeps", Header + longest + tooLong,
         NamesFileRead::NameTooLong, 4, tooLong, longestRow},
        {"a line past 126 bytes is refused at its first piece", Header + long1 + fileLine(2, "a", "b"),
         NamesFileRead::NameTooLong, 3, long1.left(126)},
    };
    for (const Case &c : cases) {
        const NamesFileRead read = readNames(c.bytes);
        EXPECT_EQ(read.status, c.status) << c.what;
        if (c.status != NamesFileRead::Read) {
            EXPECT_EQ(read.lineNumber, c.lineNumber) << c.what;
            EXPECT_EQ(read.line, c.line) << c.what;
        }
        EXPECT_TRUE(read.texts == c.shown) << c.what;
    }
}

TEST(NamesFile, AnInvalidLineInTheSecondGroupKeepsWhatCameBefore)
{
    NamesGridTexts texts = defaultNameTexts();
    QByteArray bytes = namesFileBytes(texts);
    const QByteArray bad =
        fileLine(3, QStringLiteral("Доп. материал-03"), QStringLiteral("Aux. material-03"));
    bytes.replace(bad, "03 broken\r\n");
    const NamesFileRead read = readNames(bytes);
    EXPECT_EQ(read.status, NamesFileRead::InvalidLine);
    EXPECT_EQ(read.lineNumber, 2 + 20 + 1 + 3);
    EXPECT_EQ(read.line, "03 broken\r\n");
    for (int e = 0; e < NamesEntryCount; ++e)
        EXPECT_TRUE(read.texts[size_t(e)] == (e < 22 ? texts[size_t(e)] : NameCells{})) << e;
}
