/*
 * Checks the version line shown to the user, first with fixed version and date strings, then with
 * the values of the running build. As the build's own values change, the second test checks their
 * shape and not their exact text.
 */
#include "core/app/ProgramVersion.h"
#include "core/lang/LangIndex.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(ProgramVersion, VersionTextInBothLanguages)
{
    struct Case
    {
        // The date has the form of the compiler's __DATE__, which pads a one-digit day with a
        // second space; both outputs must drop that padding. A date without all three parts gives
        // no text.
        const char *date;
        const char *ru; // null: no text
        const char *en;
    };
    const Case cases[] = {
        {"Aug 10 2020", "Версия 1.3.2.7 от 10 августа 2020 г.", "Version 1.3.2.7, Aug 10 2020"},
        {"Jan  1 2021", "Версия 1.3.2.7 от 1 января 2021 г.", "Version 1.3.2.7, Jan 1 2021"},
        {"Dec 31 1999", "Версия 1.3.2.7 от 31 декабря 1999 г.", "Version 1.3.2.7, Dec 31 1999"},
        {"May 5 2024", "Версия 1.3.2.7 от 5 мая 2024 г.", "Version 1.3.2.7, May 5 2024"},
        // An unknown month reads as January in Russian and stays as it is in English.
        {"Xyz 7 2022", "Версия 1.3.2.7 от 7 января 2022 г.", "Version 1.3.2.7, Xyz 7 2022"},
        {"Aug 10", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        const QString date = QString::fromLatin1(c.date);
        const std::optional<QString> ru = versionText(QStringLiteral("1.3.2.7"), date, LangRussian);
        const std::optional<QString> en = versionText(QStringLiteral("1.3.2.7"), date, LangEnglish);
        ASSERT_EQ(ru.has_value(), c.ru != nullptr);
        ASSERT_EQ(en.has_value(), c.en != nullptr);
        // One check covers both languages, because the table leaves out the Russian and English
        // texts together.
        if (c.ru) {
            EXPECT_EQ(*ru, QString::fromUtf8(c.ru));
            EXPECT_EQ(*en, QString::fromUtf8(c.en));
        }
    }
}

TEST(ProgramVersion, ThisBuildHasFourNumbersAndItsDate)
{
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(fileVersion()).hasMatch())
        << qPrintable(fileVersion());
    // The dot after the macro makes sure the version ends at a whole number: 1.3 must not pass as
    // the start of 1.30.
    EXPECT_TRUE(fileVersion().startsWith(QStringLiteral(HYGO_VERSION ".")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version [\\d.]+, [A-Z][a-z]{2} \\d{1,2} \\d{4}$"))
                    .match(programVersionText(LangEnglish))
                    .hasMatch())
        << qPrintable(programVersionText(LangEnglish));
}
