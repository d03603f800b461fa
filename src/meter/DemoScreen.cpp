#include "meter/DemoContent.h"

#include <array>
#include <string_view>

namespace {

constexpr int Width = 128;
constexpr int Height = 64;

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

class MonoScreen
{
public:
    void set(int x, int y)
    {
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
            cx += 6 * scale;
        }
        return cx - x;
    }
    QByteArray bytes() const { return QByteArray(m_bytes.data(), qsizetype(m_bytes.size())); }

private:
    std::array<char, Width * Height / 8> m_bytes{};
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
    s.text((Width - int(reading.size()) * 18) / 2, 16, reading, 3);
    s.fill(0, 42, Width, 1);
    s.text(2, 45, "WOOD - PINE");
    s.text(2, 55, "PLANAR");
    s.text(86, 55, "N 218");
    return s.bytes();
}

} // namespace DemoContent
