/*
 * Reads and writes the screenshot options in one settings section, with each colour stored as a
 * single integer. The two conversion functions are inverses for opaque colours, and each option
 * has its own writer.
 */
#include "core/app/ScreenshotSettings.h"

#include "core/app/Settings.h"

namespace {

constexpr char Section[] = "Screenshot";

} // namespace

int ColourToSetting(const QColor &colour)
{
    // Red takes the lowest byte: (255, 128, 0) becomes 255 + 128·256 = 33023. Alpha is not stored.
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

QColor ColourFromSetting(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

ScreenshotSettings ReadScreenshotSettings(const Settings &settings)
{
    // The colours of a fresh ScreenshotSettings serve as the defaults passed to the reads below.
    ScreenshotSettings s;
    s.Double = settings.ReadSwitch(Section, "Double", false);
    s.PenColor = ColourFromSetting(settings.ReadInteger(Section, "PenColor", ColourToSetting(s.PenColor)));
    s.BackgroundColor = ColourFromSetting(
        settings.ReadInteger(Section, "BackgroundColor", ColourToSetting(s.BackgroundColor)));
    return s;
}

void WriteScreenshotDouble(Settings &settings, bool on)
{
    settings.WriteString(Section, "Double", on ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void WriteScreenshotPenColor(Settings &settings, const QColor &colour)
{
    settings.WriteInteger(Section, "PenColor", ColourToSetting(colour));
}

void WriteScreenshotBackgroundColor(Settings &settings, const QColor &colour)
{
    settings.WriteInteger(Section, "BackgroundColor", ColourToSetting(colour));
}
