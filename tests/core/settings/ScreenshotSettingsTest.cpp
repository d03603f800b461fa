/*
 * Checks the screenshot settings in both directions: text in the INI file to values with defaults,
 * and values to stored text. A colour is kept as one integer with red in the lowest byte, then
 * green, then blue, and the switch as Yes or No.
 */
#include "support/TestFiles.h"

#include "core/settings/ScreenshotSettings.h"
#include "core/settings/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ScreenshotSettings, ReadFromTheFile)
{
    struct Case
    {
        const char *ini;
        bool doubleSize;
        QColor pen, background;
    };
    // 255 fills only the lowest byte and so is red; 16711680 is 255 * 65536 and so is blue. A
    // missing entry and one that is no number both give the default colour.
    const Case cases[] = {
        {"", false, QColor(31, 44, 37), QColor(225, 234, 234)},
        {"[Screenshot]\nDouble=Yes\nPenColor=255\nBackgroundColor=16711680\n", true, QColor(255, 0, 0),
         QColor(0, 0, 255)},
        {"[Screenshot]\nDouble=y\n", false, QColor(31, 44, 37), QColor(225, 234, 234)},
        {"[Screenshot]\nDouble=\nPenColor=red\n", false, QColor(31, 44, 37), QColor(225, 234, 234)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Hygo.ini"));
        ASSERT_TRUE(writeFile(path, c.ini));
        const ScreenshotSettings s = readScreenshotSettings(Settings(path));
        EXPECT_EQ(s.Double, c.doubleSize);
        EXPECT_EQ(s.PenColor, c.pen);
        EXPECT_EQ(s.BackgroundColor, c.background);
    }
}

TEST(ScreenshotSettings, WrittenAsTheProgramAlwaysHas)
{
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("Hygo.ini")));
    // The default pen colour 31, 44, 37 packs to 31 + 44 * 256 + 37 * 65536 = 2436127.
    EXPECT_EQ(colourToSetting(readScreenshotSettings(settings).PenColor), 2436127);
    EXPECT_EQ(colourToSetting(readScreenshotSettings(settings).BackgroundColor), 15395553);
    writeScreenshotDouble(settings, true);
    writeScreenshotPenColor(settings, QColor(1, 2, 3));
    writeScreenshotBackgroundColor(settings, QColor(4, 5, 6));
    EXPECT_EQ(settings.readString("Screenshot", "Double"), QStringLiteral("Yes"));
    // Three different components show the byte order: red 1 is lowest and blue 3 highest.
    EXPECT_EQ(settings.readInteger("Screenshot", "PenColor", 0), 0x030201);
    EXPECT_EQ(readScreenshotSettings(settings).BackgroundColor, QColor(4, 5, 6));
    writeScreenshotDouble(settings, false);
    EXPECT_EQ(settings.readString("Screenshot", "Double"), QStringLiteral("No"));
}
