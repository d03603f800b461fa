#pragma once

#include "core/device/MeterProtocol.h"

#include <array>

// A screen window's reply area: the window zeroes the length and hands the area to the worker
// before its request, and reads both after the completion.
struct ScreenArea
{
    std::array<char, MeterProtocol::ColourScreenSize> ScreenBuffer{};
    quint32 ScreenLength = 0; // as the meter announced it, even when larger than the buffer
};
