/*
 * Checks the way from the bytes of a screen reply to a saved picture. The announced length decides
 * the kind of screen, the bytes are then decoded as one bit or one 16-bit word for each pixel, and
 * the picture is drawn inside a border two pixels wide, at single or double size. The replies are
 * built by hand with a few marked pixels, so that a wrong byte order, bit order or offset shows up
 * at a known place.
 */
#include "core/device/ScreenImage.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QColor Ink(31, 44, 37);
const QColor Background(225, 234, 234);

// A whole screen of one colour, each word with its low byte first.
QByteArray colourScreen(quint16 word)
{
    QByteArray bytes;
    for (int i = 0; i < ColourWidth * ColourHeight; ++i) {
        bytes.append(char(word & 0xFF));
        bytes.append(char(word >> 8));
    }
    return bytes;
}

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

TEST(ScreenImage, KindFollowsTheAnnouncedLength)
{
    // Only the exact lengths 0 and 153600 are special; any other length counts as monochrome, even
    // one above the colour size.
    const std::pair<quint32, ScreenKind> cases[] = {
        {0, ScreenKind::None}, {1024, ScreenKind::Mono},   {153600, ScreenKind::Colour},
        {1, ScreenKind::Mono}, {153599, ScreenKind::Mono}, {200000, ScreenKind::Mono},
    };
    for (const auto &[length, kind] : cases)
        EXPECT_EQ(screenKindOfLength(length), kind) << length;
}

TEST(ScreenImage, MonochromeFirstBitIsTheTopLeftPixelInsideFrameAndGap)
{
    QByteArray reply(1024, '\0');
    reply[0] = 0x01;
    const QImage image = drawMono(decodeMono(reply.constData()), Ink, Background, false);
    ASSERT_EQ(image.size(), QSize(132, 68));
    struct Case
    {
        int x, y;
        QColor want;
    };
    // The 128 by 64 screen starts at 2,2, which gives 132 by 68 in all. The frame lies on columns
    // 0 and 131 and rows 0 and 67, the gap just inside it.
    const Case cases[] = {
        {2, 2, Ink}, // the set bit
        {3, 2, Background},  {2, 3, Background},    {129, 65, Background}, {1, 1, Background},
        {1, 30, Background}, {130, 30, Background}, {60, 66, Background}, // the gap
        {0, 0, Ink},         {0, 40, Ink},          {131, 40, Ink},        {70, 0, Ink},
        {70, 67, Ink},       {131, 67, Ink}, // the frame
    };
    for (const Case &c : cases)
        EXPECT_EQ(pixel(image, c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(ScreenImage, MonochromeBytesArePagesOfColumnsBitZeroOnTop)
{
    QByteArray reply(1024, '\0');
    reply[128 * 3 + 5] = char(0x80);   // page 3, column 5, bottom row of the page: row 31
    reply[128 * 7 + 127] = char(0x41); // last page, last column: rows 56 and 62
    const MonoMatrix m = decodeMono(reply.constData());
    int ink = 0;
    // The frame is ink too, so the sum leaves it out; it takes in the gap, which must add nothing
    // to the three bits set.
    for (int y = 1; y < 67; ++y)
        for (int x = 1; x < 131; ++x)
            ink += m.at(x, y);
    EXPECT_EQ(ink, 3);
    EXPECT_EQ(m.at(2 + 5, 2 + 31), 1);
    EXPECT_EQ(m.at(2 + 127, 2 + 56), 1);
    EXPECT_EQ(m.at(2 + 127, 2 + 62), 1);
}

TEST(ScreenImage, ColourWordsBecomeEightBitChannels)
{
    // Five bits are scaled by 255/31 and cut down: 1 gives 8 and 16 gives 131, where rounding
    // would give 132. The top bit of the word has no effect, so 0x8000 is black.
    const std::pair<quint16, QColor> cases[] = {
        {0x7C00, QColor(255, 0, 0)},     {0x03E0, QColor(0, 255, 0)}, {0x001F, QColor(0, 0, 255)},
        {0x7FFF, QColor(255, 255, 255)}, {0x0421, QColor(8, 8, 8)},   {0x8000, QColor(0, 0, 0)},
        {0x4210, QColor(131, 131, 131)},
    };
    for (const auto &[word, colour] : cases) {
        EXPECT_EQ(screenColour(word), colour) << std::hex << word;
        const QImage image = drawColour(colourScreen(word).constData(), false);
        EXPECT_EQ(pixel(image, 2, 2), colour) << std::hex << word;
        EXPECT_EQ(pixel(image, 241, 321), colour) << std::hex << word;
    }
}

TEST(ScreenImage, ColourPixelsInOrderInsideBlackAndWhiteRings)
{
    // Setting the high byte to 0x7C makes the word 0x7C00, and the border moves column 3, row 1 to
    // 5,3 in the picture.
    QByteArray reply = colourScreen(0);
    // Row 1, column 3 is red; the last pixel blue.
    reply[2 * (240 + 3) + 1] = char(0x7C);
    reply[2 * (240 * 320 - 1)] = char(0x1F);
    const QImage image = drawColour(reply.constData(), false);
    ASSERT_EQ(image.size(), QSize(244, 324));
    EXPECT_EQ(pixel(image, 5, 3), QColor(255, 0, 0));
    EXPECT_EQ(pixel(image, 241, 321), QColor(0, 0, 255));
    for (const QPoint p : {QPoint(0, 0), QPoint(243, 100), QPoint(100, 323), QPoint(0, 323)})
        EXPECT_EQ(pixel(image, p.x(), p.y()), QColor(0, 0, 0)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(1, 1), QPoint(242, 100), QPoint(100, 322), QPoint(1, 100)})
        EXPECT_EQ(pixel(image, p.x(), p.y()), QColor(255, 255, 255)) << p.x() << "," << p.y();
}

TEST(ScreenImage, DoubleSizeDoublesEveryPixel)
{
    QByteArray mono(1024, '\0');
    mono[0] = 0x01;
    // With its high byte set below, the first word is 0x7C1F against 0x001F elsewhere, so a
    // shifted pixel would show.
    QByteArray colour = colourScreen(0x001F);
    colour[1] = char(0x7C); // the first pixel red
    const QImage pictures[2][2] = {
        {drawMono(decodeMono(mono.constData()), Ink, Background, false),
         drawMono(decodeMono(mono.constData()), Ink, Background, true)},
        {drawColour(colour.constData(), false), drawColour(colour.constData(), true)},
    };
    EXPECT_EQ(pictures[0][1].size(), QSize(264, 136));
    EXPECT_EQ(pictures[1][1].size(), QSize(488, 648));
    for (const auto &pair : pictures) {
        const QImage &single = pair[0];
        const QImage &twice = pair[1];
        for (int y = 0; y < single.height(); ++y)
            for (int x = 0; x < single.width(); ++x)
                for (int d = 0; d < 4; ++d)
                    ASSERT_EQ(twice.pixel(2 * x + d % 2, 2 * y + d / 2), single.pixel(x, y)) << x << "," << y;
    }
}

TEST(ScreenImage, SavedPictureKeepsEveryColourInBothFormats)
{
    QTemporaryDir dir;
    QByteArray reply = colourScreen(0x0421);
    // The first word becomes 0x041F, the colour 8,0,255 among pixels of 8,8,8, so small
    // differences must survive saving as well.
    reply[0] = char(0x1F);
    const QImage picture = drawColour(reply.constData(), false);
    for (const char *name : {"Screenshot.bmp", "screen.png"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(saveScreenPicture(picture, path));
        QImage back(path);
        // The loaded image may come in another pixel format, so it is converted before the
        // comparison.
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture) << name;
    }
    QFile head(dir.filePath(QStringLiteral("Screenshot.bmp")));
    ASSERT_TRUE(head.open(QIODevice::ReadOnly));
    EXPECT_EQ(head.read(2), QByteArray("BM"));
    EXPECT_FALSE(saveScreenPicture(picture, dir.filePath(QStringLiteral("missing/Screenshot.bmp"))));
}
