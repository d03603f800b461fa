#pragma once

#include "core/device/MeterProtocol.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>

// The meter's screen reply turned into a picture. A monochrome screen is drawn with a frame of
// ink and a one-pixel background gap around it; a colour screen with a black and a white ring.
constexpr int MonoWidth = 132; // 128 columns, the gap and the frame on both sides
constexpr int MonoHeight = 68; // 64 rows, likewise
constexpr int ColourWidth = 240;
constexpr int ColourHeight = 320;

enum class ScreenKind { None, Mono, Colour };

// What the announced length says: nothing (0), a colour screen (153600), anything else monochrome.
ScreenKind screenKindOfLength(quint32 length);

// Element (x, y) is 1 for ink, 0 for background.
struct MonoMatrix
{
    std::array<quint8, MonoWidth * MonoHeight> cells{};

    quint8 at(int x, int y) const { return cells[size_t(y * MonoWidth + x)]; }
    quint8 &at(int x, int y) { return cells[size_t(y * MonoWidth + x)]; }
};

// The frame and the 1024 bytes of 8 pages of 128 columns, bit 0 the top row of its page.
MonoMatrix decodeMono(const char *bytes);
// A 16-bit 5-5-5 pixel word; each channel c becomes c * 255 / 31, rounded down.
QColor screenColour(quint16 word);

// The pictures, each pixel doubled at double size. Colour reads 153600 bytes.
QImage drawMono(const MonoMatrix &matrix, QColor ink, QColor background, bool doubleSize);
QImage drawColour(const char *bytes, bool doubleSize);

// Writes the picture in one step, replacing an earlier file only once the new one is whole: BMP,
// or PNG when the path ends in ".png". False when the file could not be written.
bool saveScreenPicture(const QImage &picture, const QString &path);
