#include "core/settings/FormPosition.h"

#include "core/settings/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FormPosition, UnstoredPlaceByDefaultAndKeptOnTheScreen)
{
    struct Case
    {
        const char *left, *top; // null: no entry
        QPoint unstored;
        QPoint expected;
    };
    // A 483 x 525 window on a 1280 x 900 screen: 797 and 375 to spare.
    const Case cases[] = {
        {nullptr, nullptr, {300, 120}, {300, 120}},
        {nullptr, nullptr, {900, -40}, {797, 0}}, // centred on a main window near the edges
        {"100", "200", {300, 120}, {100, 200}},
        {"2000", "800", {300, 120}, {797, 350}}, // off the bottom: 25 pixels clear of the edge
        {"-5", "-1", {300, 120}, {0, 0}},
        {"x", "375", {300, 120}, {300, 375}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        Settings settings(dir.filePath(QStringLiteral("Hygo.ini")));
        if (c.left) {
            settings.writeString("frmCoef", "Left", QString::fromLatin1(c.left));
            settings.writeString("frmCoef", "Top", QString::fromLatin1(c.top));
        }
        EXPECT_EQ(formPosition(settings, "frmCoef", {1280, 900}, {483, 525}, c.unstored), c.expected)
            << c.left;
    }
}

TEST(FormPosition, SavedWhereItIsRead)
{
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("Hygo.ini")));
    saveFormPosition(settings, "frmNames", {12, 34});
    EXPECT_EQ(formPosition(settings, "frmNames", {1280, 900}, {580, 520}, {350, 190}), QPoint(12, 34));
}
