#pragma once

#include <QColor>

class Settings;

// The screen window's entries of section "Screenshot". Colours are kept as integers with red in
// the low byte, green in the next and blue in the third.
struct ScreenshotSettings
{
    bool Double = false;
    QColor PenColor = QColor(31, 44, 37);
    QColor BackgroundColor = QColor(225, 234, 234);
};

ScreenshotSettings readScreenshotSettings(const Settings &settings);
// "Yes" or "No".
void writeScreenshotDouble(Settings &settings, bool on);
void writeScreenshotPenColor(Settings &settings, const QColor &colour);
void writeScreenshotBackgroundColor(Settings &settings, const QColor &colour);

int colourToSetting(const QColor &colour);
QColor colourFromSetting(int value);
