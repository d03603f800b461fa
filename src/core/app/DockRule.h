#pragma once

#include <QRect>

// How the message history window attaches itself to a side of the main window. All rectangles are
// outer window bounds in screen pixels.
namespace Dock {
enum : int {
    Above = 0,
    Below = 1,
    LeftSide = 2,
    RightSide = 3,
    SideMask = 3,
    NearEdge = 0x04, // left edges (above/below) or top edges (left/right) line up
    FarEdge = 0x08,  // right edges or bottom edges line up
    Attached = 0x80,
};
inline constexpr int SnapDistance = 10;
} // namespace Dock

// The attach state of a history window at `s` beside a main window at `m`: 0 when it is not within
// the snap distance of a side and overlapping along it; the first side wins (above, below, left,
// right).
int checkDockedState(const QRect &s, const QRect &m);

// Where an attached window goes: against its side, with lined-up edges moved (and both lined up
// meaning the same width or height as the main window). A state of 0 leaves `s` as it is.
QRect snapToMain(int state, const QRect &s, const QRect &m);

struct DockPlacement
{
    int state = 0;
    QRect rect;
};

// Where a history window goes when it is shown: below the main window when the screen has room
// below, else above it when there is room above, else where it was, detached.
DockPlacement placeBesideMain(const QRect &s, const QRect &m, int screenHeight);
