/*
 * Converts the screen window's options between typed values and settings entries. Reading fetches
 * the three together, while each has its own writer, so changing one leaves the other entries
 * alone.
 */
#include "core/settings/ScreenshotSettings.h"

#include "core/settings/Settings.h"

namespace {

constexpr char Section[] = "Screenshot";

} // namespace

int colourToSetting(const QColor &colour)
{
    // QColor(31, 44, 37) gives 31 + 44 * 256 + 37 * 65536 = 2436127. Alpha is not kept.
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

QColor colourFromSetting(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

ScreenshotSettings readScreenshotSettings(const Settings &settings)
{
    ScreenshotSettings s;
    s.Double = settings.readSwitch(Section, "Double", false);
    // The default passes through the same integer form, so an absent or unreadable entry gives
    // back the colour the struct starts with.
    s.PenColor = colourFromSetting(settings.readInteger(Section, "PenColor", colourToSetting(s.PenColor)));
    s.BackgroundColor = colourFromSetting(
        settings.readInteger(Section, "BackgroundColor", colourToSetting(s.BackgroundColor)));
    return s;
}

void writeScreenshotDouble(Settings &settings, bool on)
{
    settings.writeString(Section, "Double", on ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void writeScreenshotPenColor(Settings &settings, const QColor &colour)
{
    settings.writeInteger(Section, "PenColor", colourToSetting(colour));
}

void writeScreenshotBackgroundColor(Settings &settings, const QColor &colour)
{
    settings.writeInteger(Section, "BackgroundColor", colourToSetting(colour));
}
