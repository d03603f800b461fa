#include "core/text/CommandLineNames.h"

#include <gtest/gtest.h>

TEST(CommandLineNames, NamesThatDoNotDecodeAreFoundAndShownByteForByte)
{
    struct Case
    {
        QByteArray raw;
        bool survives;
        const char16_t *shown;
    };
    const Case cases[] = {
        {"site.hygo", true, u"site.hygo"},
        {"\xD0\xB4\xD0\xBE\xD0\xBC.hygo", true, u"дом.hygo"},
        {"site\xE9.hygo", false, u"site\\xE9.hygo"},
        {"\xE9\xD0\xB4", false, u"\\xE9д"},          // a bad byte before a good character
        {"\xD0", false, u"\\xD0"},                   // a character cut short at the end
        {"\xC0\xAF", false, u"\\xC0\\xAF"},          // an overlong '/', never a slash
        {"\xED\xA0\x80", false, u"\\xED\\xA0\\x80"}, // a lone surrogate
        {"a\tb", true, u"a\\x09b"},                  // decodes, but a tab is shown as its byte
        {"\xEF\xBF\xBD.hygo", true, u"\uFFFD.hygo"}, // a real replacement character is a name
    };
    for (const Case &c : cases) {
        EXPECT_EQ(survivesDecoding(c.raw), c.survives) << c.raw.toHex().constData();
        EXPECT_EQ(escapedName(c.raw), QString::fromUtf16(c.shown)) << c.raw.toHex().constData();
    }
}

TEST(CommandLineNames, OnlyTheArgumentsThatDoNotDecodeAreListed)
{
    const char *argv[] = {"hygo-cli\xE9", "delete", "site\xE9.hygo", "--rows", "1-2", "\xD0\xB4.csv"};
    const QHash<QString, QByteArray> undecodable = undecodableArguments(6, argv);
    ASSERT_EQ(undecodable.size(), 1); // the program's own name is not an argument
    EXPECT_EQ(undecodable.begin().value(), QByteArray("site\xE9.hygo"));
    EXPECT_EQ(undecodable.begin().key(), QStringLiteral("site\uFFFD.hygo"));
}
