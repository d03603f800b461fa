/*
 * Checks that Qt's own button texts follow the chosen language while a QtTranslation object lives,
 * and stay English when no translation file is found. The translator acts on the whole
 * application, so the application must exist first.
 */
#include "core/lang/QtTranslation.h"

#include "core/lang/LangIndex.h"
#include "support/TestApplication.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The caption of the Yes button of Qt's message boxes, as Qt looks it up.
QString yesButton()
{
    return QCoreApplication::translate("QPlatformTheme", "&Yes");
}

} // namespace

TEST(QtTranslation, FollowsTheLanguageAndGoesWithItsObject)
{
    ensureApplication();
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm")))
        GTEST_SKIP()
            << "Qt's Russian translation is not installed (qt6-translations-l10n, scripts/install-deps)";
    {
        QtTranslation translation;
        EXPECT_TRUE(translation.apply(LangRussian));
        EXPECT_EQ(yesButton(), QStringLiteral("&Да"));
        EXPECT_TRUE(translation.apply(LangEnglish));
        EXPECT_EQ(yesButton(), QStringLiteral("&Yes"));
        // Russian is left active on purpose: the English caption after the block then proves that
        // the destructor removed the translation.
        EXPECT_TRUE(translation.apply(LangRussian));
    }
    EXPECT_EQ(yesButton(), QStringLiteral("&Yes"));
}

TEST(QtTranslation, WithoutQtsTranslationQtStaysEnglish)
{
    ensureApplication();
    QTemporaryDir empty;
    // An empty folder stands in for a system without Qt's translations, so this test runs on every
    // machine.
    QtTranslation translation(empty.path());
    EXPECT_FALSE(translation.apply(LangRussian));
    EXPECT_EQ(yesButton(), QStringLiteral("&Yes"));
}
