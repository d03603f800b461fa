#pragma once

#include <QtGlobal>

#include <array>

constexpr quint32 ColourScreenSize = 153600; // 320 rows of 240 pixels, 2 bytes each
constexpr quint32 MonoScreenSize = 1024;     // 8 pages of 128 bytes

// A screen window's reply area: the window zeroes the length and hands the area to the worker
// before its request, and reads both after the completion.
struct ScreenArea
{
    std::array<char, ColourScreenSize> ScreenBuffer{};
    quint32 ScreenLength = 0; // as the meter announced it, even when larger than the buffer
};
