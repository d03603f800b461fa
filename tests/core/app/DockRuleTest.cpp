#include "core/app/DockRule.h"

#include <gtest/gtest.h>

namespace {
const QRect Main(100, 100, 500, 400); // x 100..600, y 100..500
}

TEST(DockRule, CheckDockedState)
{
    struct Case
    {
        const char *name;
        QRect s;
        int state;
    };
    const Case cases[] = {
        {"5 px right of the right edge", {605, 150, 200, 100}, 0x83},
        {"12 px right stays free", {612, 150, 200, 100}, 0},
        {"below, both edges lined up", {103, 505, 495, 150}, 0x8D},
        {"below, only the left edge", {100, 500, 300, 150}, 0x85},
        {"below, only the right edge", {400, 500, 200, 150}, 0x89},
        {"above, no edge lined up", {200, 0, 100, 95}, 0x80},
        {"left, top edge lined up", {0, 105, 95, 100}, 0x86},
        {"left, bottom edge lined up", {0, 400, 95, 100}, 0x8A},
        {"below but not overlapping", {700, 500, 50, 50}, 0},
        {"below, touching at the corner still overlaps", {600, 500, 50, 50}, 0x81},
        {"right but entirely below", {600, 520, 50, 50}, 0},
        // Near the bottom and the right side at once: below is tried first.
        {"first side wins", {598, 498, 100, 100}, 0x81},
        // Within reach of the top side and the left side: above comes before left.
        {"above before left", {5, 5, 100, 100}, 0x80},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkDockedState(c.s, Main), c.state) << c.name;
}

TEST(DockRule, SnapToMain)
{
    struct Case
    {
        int state;
        QRect s, expected;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {0x83, {605, 150, 200, 100}, {600, 150, 200, 100}},
        {0x8D, {103, 505, 495, 150}, {100, 500, 500, 150}},
        {0x85, {103, 505, 300, 150}, {100, 500, 300, 150}},
        {0x89, {403, 505, 200, 150}, {400, 500, 200, 150}},
        {0x80, {200, 3, 100, 95}, {200, 5, 100, 95}},
        {0x8E, {3, 105, 95, 100}, {5, 100, 95, 400}},
        {0x8A, {3, 405, 95, 100}, {5, 400, 95, 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(snapToMain(c.state, c.s, Main), c.expected) << std::hex << c.state;
}

TEST(DockRule, PlaceBesideMainWhenShown)
{
    const QRect s(0, 0, 300, 150);
    const DockPlacement below = placeBesideMain(s, Main, 800);
    EXPECT_EQ(below.state, 0x8D);
    EXPECT_EQ(below.rect, QRect(100, 500, 300, 150));
    // Near the bottom of the screen it goes above, and the snap then gives it the main width.
    const QRect low(100, 300, 500, 250);
    const DockPlacement above = placeBesideMain(s, low, 600);
    EXPECT_EQ(above.state, 0x8C);
    EXPECT_EQ(above.rect, QRect(100, 150, 300, 150));
    EXPECT_EQ(snapToMain(above.state, above.rect, low), QRect(100, 150, 500, 150));
    // No room on either side: detached, where it was.
    const DockPlacement none = placeBesideMain(QRect(7, 8, 300, 200), QRect(0, 150, 500, 400), 600);
    EXPECT_EQ(none.state, 0);
    EXPECT_EQ(none.rect, QRect(7, 8, 300, 200));
}
