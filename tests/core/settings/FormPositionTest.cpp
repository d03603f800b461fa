#include "core/settings/FormPosition.h"

#include "core/settings/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FormPosition, CentredByDefaultAndKeptOnTheScreen)
{
    struct Case
    {
        const char *left, *top; // null: no entry
        QPoint expected;
    };
    // A 483 x 525 window on a 1280 x 900 screen: 797 and 375 to spare.
    const Case cases[] = {
        {nullptr, nullptr, {398, 187}}, {"100", "200", {100, 200}},
        {"2000", "800", {797, 350}}, // off the bottom: 25 pixels clear of the edge
        {"-5", "-1", {0, 0}},           {"x", "375", {398, 375}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        Settings settings(dir.filePath(QStringLiteral("Hygo.ini")));
        if (c.left) {
            settings.writeString("frmCoef", "Left", QString::fromLatin1(c.left));
            settings.writeString("frmCoef", "Top", QString::fromLatin1(c.top));
        }
        EXPECT_EQ(formPosition(settings, "frmCoef", {1280, 900}, {483, 525}), c.expected) << c.left;
    }
}

TEST(FormPosition, SavedWhereItIsRead)
{
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("Hygo.ini")));
    saveFormPosition(settings, "frmNames", {12, 34});
    EXPECT_EQ(formPosition(settings, "frmNames", {1280, 900}, {580, 520}), QPoint(12, 34));
}
