#include "core/text/Cp1251.h"

#include <gtest/gtest.h>

TEST(Cp1251, EveryByteValueSurvivesARoundTrip)
{
    QByteArray all;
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
