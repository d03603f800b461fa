/*
 * Checks conversion between Windows-1251 bytes and UTF-16 text in both directions, and the search
 * for characters that would be lost in encoding.
 */
#include "core/text/Cp1251.h"

#include <gtest/gtest.h>

TEST(Cp1251, EveryByteValueSurvivesARoundTrip)
{
    QByteArray all;
    // Includes byte 0 and 0x98, which Windows-1251 leaves unassigned. The size check shows that
    // each byte becomes exactly one UTF-16 unit.
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = cp1251::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1251::encode(text), all);
}

TEST(Cp1251, EncodesTextTheCodePageCanAndCannotHold)
{
    struct Case
    {
        const char16_t *text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u"Береза", QByteArray("\xC1\xE5\xF0\xE5\xE7\xE0")},
        {u"Ёё№", QByteArray("\xA8\xB8\xB9")},
        {u"a\u4E00b", QByteArray("a?b")},       // CJK: no byte in the code page
        {u"x\U0001F600y", QByteArray("x?y")},   // one "?" for a whole surrogate pair
        {u"\u001A\u4E00", QByteArray("\x1A?")}, // a real SUB stays SUB
        {u"", QByteArray()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cp1251::encode(QStringView(c.text)), c.bytes) << QString::fromUtf16(c.text).toStdString();
}

TEST(Cp1251, FindsTheCharactersTheCodePageCannotHold)
{
    struct Case
    {
        const char16_t *text;
        QList<std::pair<qsizetype, qsizetype>> places;
    };
    // Places are offset and length in UTF-16 units: the u with umlaut is at 1 and the check mark
    // at 7, while the emoji takes two units. The degree sign is in the code page and is not
    // reported.
    const Case cases[] = {
        {u"Береза 5 °C", {}},
        {u"M\u00FCller \u2713 5 \u00B0C, \u0141\u00F3d\u017A", {{1, 1}, {7, 1}, {15, 1}, {16, 1}, {18, 1}}},
        {u"x\U0001F600y", {{1, 2}}},
        {u"\u001A\u4E00", {{1, 1}}},
        {u"", {}},
    };
    for (const Case &c : cases) {
        QList<std::pair<qsizetype, qsizetype>> places;
        for (const cp1251::Unencodable &u : cp1251::unencodable(QStringView(c.text)))
            places.append({u.at, u.length});
        EXPECT_EQ(places, c.places) << QString::fromUtf16(c.text).toStdString();
    }
}
