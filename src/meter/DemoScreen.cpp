/*
 * Paints the demo measurement into two in-memory canvases, one monochrome and one in colour, and
 * returns each as the raw bytes of its display. Both canvases take their letters from one small
 * bitmap font and turn text into filled rectangles, so scaling and clipping follow from the fill
 * code. Each image function starts from a zeroed canvas, draws from back to front and serialises
 * at the end, so no state survives between calls. The results are 1024 and 153600 bytes long.
 */
#include "meter/DemoContent.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr int Width = 128;
constexpr int Height = 64;

// One character as seven rows from top to bottom, where '#' is a lit pixel. The drawing loops
// index five columns in each row without a check, so a new glyph needs seven strings of five
// characters.
struct Glyph
{
    char c;
    std::array<std::string_view, 7> rows;
};

// A 5 x 7 font with just the characters the demo display shows.
constexpr Glyph Font[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
};

// One bit per pixel, held as eight bands of 128 bytes. A byte covers eight rows of one column,
// with the top row in the lowest bit.
class MonoScreen
{
public:
    void set(int x, int y)
    {
        // Pixels outside the panel are dropped, so shapes may overlap its edges. Inside, x = 10, y
        // = 20 sets bit 4 of byte 128 * 2 + 10 = 266. Bits are only ever set, so drawing cannot
        // erase.
        if (x >= 0 && x < Width && y >= 0 && y < Height)
            m_bytes[size_t(128 * (y / 8) + x)] |= char(1 << (y % 8));
    }
    void fill(int x, int y, int w, int h)
    {
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < h; ++j)
                set(x + i, y + j);
    }
    void frame(int x, int y, int w, int h)
    {
        fill(x, y, w, 1);
        fill(x, y + h - 1, w, 1);
        fill(x, y, 1, h);
        fill(x + w - 1, y, 1, h);
    }
    // Text in the 5 x 7 font, each pixel drawn as a scale x scale square; returns the width.
    int text(int x, int y, std::string_view s, int scale = 1)
    {
        int cx = x;
        for (char c : s) {
            for (const Glyph &g : Font) {
                if (g.c != c)
                    continue;
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (g.rows[size_t(row)][size_t(col)] == '#')
                            fill(cx + col * scale, y + row * scale, scale, scale);
            }
            // The pen moves five columns plus one blank, scaled. A character without a glyph, such
            // as the space, draws nothing but still takes this room, and the returned width
            // includes the gap after the last character.
            cx += 6 * scale;
        }
        return cx - x;
    }
    QByteArray bytes() const { return QByteArray(m_bytes.data(), qsizetype(m_bytes.size())); }

private:
    std::array<char, Width * Height / 8> m_bytes{};
};

// The colour display, 240 x 320, as 16-bit 5-5-5 words.
class ColourScreen
{
public:
    static constexpr int W = 240;
    static constexpr int H = 320;

    // Keeps the upper five bits of each channel: red in bits 10 to 14, green in 5 to 9, blue in 0
    // to 4. For example, (255, 220, 64) becomes 31, 27 and 8, which is 0x7F68. Channels must lie
    // in 0 to 255, or they spill into their neighbours.
    static quint16 rgb(int r, int g, int b) { return quint16((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)); }
    void fill(int x, int y, int w, int h, quint16 colour)
    {
        // The loop bounds do the clipping, so a rectangle wholly outside runs no iteration. Unlike
        // on the monochrome canvas, a later fill replaces what was there, which makes the drawing
        // order matter.
        for (int j = std::max(y, 0); j < std::min(y + h, H); ++j)
            for (int i = std::max(x, 0); i < std::min(x + w, W); ++i)
                m_words[size_t(j * W + i)] = colour;
    }
    void text(int x, int y, std::string_view s, int scale, quint16 colour)
    {
        for (char c : s) {
            for (const Glyph &g : Font) {
                if (g.c != c)
                    continue;
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (g.rows[size_t(row)][size_t(col)] == '#')
                            fill(x + col * scale, y + row * scale, scale, scale, colour);
            }
            x += 6 * scale;
        }
    }
    QByteArray bytes() const
    {
        QByteArray b;
        b.reserve(W * H * 2);
        // The low byte goes first by explicit shifts, so the image does not depend on the host's
        // byte order.
        for (const quint16 w : m_words) {
            b.append(char(w & 0xFF));
            b.append(char(w >> 8));
        }
        return b;
    }

private:
    std::array<quint16, W * H> m_words{};
};

} // namespace

namespace DemoContent {

// The meter after a wood measurement: title and battery, the reading in large digits, the material
// and the sensor with the measurement's number.
QByteArray screen()
{
    MonoScreen s;
    s.text(2, 1, "HYGO-2");
    s.frame(108, 1, 16, 7); // battery, three quarters full
    s.fill(124, 3, 2, 3);
    s.fill(110, 3, 9, 3);
    s.fill(0, 10, Width, 1);
    const std::string_view reading = "12.4%";
    // At scale 3 a character is 18 pixels wide, so five take 90 and start at x = 19. The digits
    // fill rows 16 to 36, between the rules at rows 10 and 42.
    s.text((Width - int(reading.size()) * 18) / 2, 16, reading, 3);
    s.fill(0, 42, Width, 1);
    s.text(2, 45, "WOOD - PINE");
    s.text(2, 55, "PLANAR");
    s.text(86, 55, "N 218");
    return s.bytes();
}

// The colour model after the same measurement: a title bar, the reading, a moisture scale from
// dry to wet with its marker, the material and the sensor.
QByteArray colourScreen()
{
    ColourScreen s;
    // The background gradient is drawn row by row, from (8, 16, 48) at the top to (8, 55, 127) at
    // the bottom. It has to come first because it covers the whole canvas.
    for (int y = 0; y < ColourScreen::H; ++y)
        s.fill(0, y, ColourScreen::W, 1, ColourScreen::rgb(8, 16 + y / 8, 48 + y / 4));
    s.fill(0, 0, ColourScreen::W, 30, ColourScreen::rgb(24, 72, 160));
    s.text(8, 8, "HYGO-2", 2, ColourScreen::rgb(255, 255, 255));
    s.fill(196, 9, 30, 13, ColourScreen::rgb(255, 255, 255));
    s.fill(226, 13, 4, 5, ColourScreen::rgb(255, 255, 255));
    s.fill(198, 11, 20, 9, ColourScreen::rgb(64, 200, 64));
    const std::string_view reading = "12.4%";
    // At scale 6 a character is 36 pixels wide: 180 for the reading, which therefore starts at x =
    // 30.
    s.text((ColourScreen::W - int(reading.size()) * 36) / 2, 60, reading, 6,
           ColourScreen::rgb(120, 255, 120));
    for (int x = 0; x < 200; ++x) {
        // Dividing by 199 maps the first column to 0 and the last to exactly 255, which keeps both
        // channels within the range rgb() needs.
        const int wet = x * 255 / 199;
        s.fill(20 + x, 130, 1, 24, ColourScreen::rgb(255 - wet, 160, wet));
    }
    // The reading in tenths, 124 of 400, puts the marker 62 pixels into the 200-pixel bar, at x =
    // 82; the bar thus spans 0 to 40 %. Drawn after the bar, it stays visible and sticks out eight
    // rows above and below.
    s.fill(20 + 200 * 124 / 400, 122, 3, 40, ColourScreen::rgb(255, 255, 255));
    s.text(20, 180, "WOOD - PINE", 3, ColourScreen::rgb(255, 220, 64));
    s.text(20, 220, "PLANAR", 3, ColourScreen::rgb(200, 220, 255));
    s.text(20, 270, "N 218", 3, ColourScreen::rgb(200, 220, 255));
    return s.bytes();
}

} // namespace DemoContent
