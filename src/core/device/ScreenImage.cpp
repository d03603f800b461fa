/*
 * Turns the bytes of a screen reply into a QImage and saves such a picture to disk. A monochrome
 * reply is first decoded into a matrix of ink and background cells, which is then coloured; a
 * colour reply is drawn straight from its pixel words. Both painters count in single-size pixels
 * and leave the doubling to blank and plot.
 */
#include "core/device/ScreenImage.h"
#include "core/text/WholeFile.h"

#include <QSaveFile>
#include <QtEndian>

#include <cstring>

ScreenKind screenKindOfLength(quint32 length)
{
    if (length == 0)
        return ScreenKind::None;
    return length == MeterProtocol::ColourScreenSize ? ScreenKind::Colour : ScreenKind::Mono;
}

MonoMatrix decodeMono(const char *bytes)
{
    MonoMatrix m;
    // The matrix starts zeroed, so the gap inside the frame stays background without being
    // written.
    for (int x = 0; x < MonoWidth; ++x)
        m.at(x, 0) = m.at(x, MonoHeight - 1) = 1;
    for (int y = 0; y < MonoHeight; ++y)
        m.at(0, y) = m.at(MonoWidth - 1, y) = 1;
    for (int n = 0; n < int(MeterProtocol::MonoScreenSize); ++n) {
        const quint8 byte = quint8(bytes[n]);
        // Byte 130 is column 2 of page 1: x = 4, top = 10, and its bit 7 lands in row 17. The last
        // byte, 1023, ends at x = 129, y = 65, just short of the gap.
        const int x = 2 + n % 128;
        const int top = 2 + 8 * (n / 128);
        for (int bit = 0; bit < 8; ++bit)
            m.at(x, top + bit) = (byte >> bit) & 1;
    }
    return m;
}

QColor screenColour(quint16 word)
{
    // Multiplies before dividing, as c / 31 alone would give 0 for every c below 31; 16 becomes
    // 4080 / 31 = 131. Bit 15 is ignored.
    const auto channel = [word](int shift) { return ((word >> shift) & 0x1F) * 255 / 31; };
    return QColor(channel(10), channel(5), channel(0));
}

namespace {

// Sets one picture pixel, or its 2 x 2 block at double size.
void plot(QImage &image, int x, int y, QRgb colour, bool doubleSize)
{
    if (!doubleSize) {
        image.setPixel(x, y, colour);
        return;
    }
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            image.setPixel(2 * x + dx, 2 * y + dy, colour);
}

QImage blank(int width, int height, bool doubleSize)
{
    const int scale = doubleSize ? 2 : 1;
    // The pixels start uninitialised, so the caller must plot every one.
    return QImage(width * scale, height * scale, QImage::Format_RGB32);
}

} // namespace

QImage drawMono(const MonoMatrix &matrix, QColor ink, QColor background, bool doubleSize)
{
    QImage image = blank(MonoWidth, MonoHeight, doubleSize);
    const QRgb colours[2] = {background.rgb(), ink.rgb()};
    for (int y = 0; y < MonoHeight; ++y)
        for (int x = 0; x < MonoWidth; ++x)
            plot(image, x, y, colours[matrix.at(x, y) ? 1 : 0], doubleSize);
    return image;
}

QImage drawColour(const char *bytes, bool doubleSize)
{
    const int width = ColourWidth + 4;
    const int height = ColourHeight + 4;
    QImage image = blank(width, height, doubleSize);
    // Two rings, each one picture pixel wide: black outside, white inside.
    for (int ring = 0; ring < 2; ++ring) {
        const QRgb colour = ring == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int x = ring; x < width - ring; ++x) {
            plot(image, x, ring, colour, doubleSize);
            plot(image, x, height - 1 - ring, colour, doubleSize);
        }
        for (int y = ring; y < height - ring; ++y) {
            plot(image, ring, y, colour, doubleSize);
            plot(image, width - 1 - ring, y, colour, doubleSize);
        }
    }
    for (int r = 0; r < ColourHeight; ++r) {
        for (int c = 0; c < ColourWidth; ++c) {
            quint16 word;
            // Copied bytewise because a char pointer need not be aligned for a 16-bit read.
            std::memcpy(&word, bytes + 2 * (r * ColourWidth + c), sizeof word);
            plot(image, c + 2, r + 2, screenColour(qFromLittleEndian(word)).rgb(), doubleSize);
        }
    }
    return image;
}

bool saveScreenPicture(const QImage &picture, const QString &path)
{
    const char *format = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP";
    QSaveFile file(path);
    // The order matters: a failed open or encoding skips the commit, and QSaveFile then discards
    // what was written.
    return file.open(QIODevice::WriteOnly) && picture.save(&file, format) && commitWholeFile(file);
}
