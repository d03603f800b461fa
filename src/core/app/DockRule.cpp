/*
 * Decides when the history window counts as attached to the main window and where it then sits.
 * checkDockedState packs side and lined-up edges into one int, which snapToMain turns into a
 * position; placeBesideMain picks the first place and returns a state of the same form.
 */
#include "core/app/DockRule.h"

#include <cstdlib>

namespace {

// The limit is exclusive: a gap of 9 pixels is near, 10 is not.
bool near(int a, int b)
{
    return std::abs(a - b) < Dock::SnapDistance;
}

// Edge tests along one axis: `pos`/`len` of the history window and of the main window.
int alongEdges(int sPos, int sLen, int mPos, int mLen)
{
    // -1 means no overlap along the axis, as distinct from 0, an overlap with no edges lined up.
    if (sPos < mPos - sLen || mPos + mLen < sPos)
        return -1;
    int bits = 0;
    if (near(sPos, mPos))
        bits |= Dock::NearEdge;
    if (near(sPos + sLen, mPos + mLen))
        bits |= Dock::FarEdge;
    return bits;
}

} // namespace

int checkDockedState(const QRect &s, const QRect &m)
{
    // With s at (100, 50) sized 400x145 and m at (104, 200) sized 400x300, the bottom at 195 is
    // near 200, so the side is Above; both side edges are 4 apart, giving 0x8C.
    int state;
    if (near(s.y() + s.height(), m.y()))
        state = Dock::Attached | Dock::Above;
    else if (near(s.y(), m.y() + m.height()))
        state = Dock::Attached | Dock::Below;
    else if (near(s.x() + s.width(), m.x()))
        state = Dock::Attached | Dock::LeftSide;
    else if (near(s.x(), m.x() + m.width()))
        state = Dock::Attached | Dock::RightSide;
    else
        return 0;

    const int side = state & Dock::SideMask;
    const int edges = side <= Dock::Below ? alongEdges(s.x(), s.width(), m.x(), m.width())
                                          : alongEdges(s.y(), s.height(), m.y(), m.height());
    return edges < 0 ? 0 : state | edges;
}

QRect snapToMain(int state, const QRect &s, const QRect &m)
{
    if (state == 0)
        return s;
    QRect r = s;
    const bool nearEdge = state & Dock::NearEdge;
    const bool farEdge = state & Dock::FarEdge;
    switch (state & Dock::SideMask) {
    case Dock::Above: r.moveTop(m.y() - s.height()); break;
    case Dock::Below: r.moveTop(m.y() + m.height()); break;
    case Dock::LeftSide: r.moveLeft(m.x() - s.width()); break;
    case Dock::RightSide: r.moveLeft(m.x() + m.width()); break;
    }
    // Relies on Above and Below being the two lowest side values.
    if ((state & Dock::SideMask) <= Dock::Below) {
        if (nearEdge) {
            r.moveLeft(m.x());
            if (farEdge)
                r.setWidth(m.width());
        } else if (farEdge) {
            r.moveLeft(m.x() + m.width() - s.width());
        }
    } else {
        if (nearEdge) {
            r.moveTop(m.y());
            if (farEdge)
                r.setHeight(m.height());
        } else if (farEdge) {
            r.moveTop(m.y() + m.height() - s.height());
        }
    }
    return r;
}

DockPlacement placeBesideMain(const QRect &s, const QRect &m, int screenHeight)
{
    // The comparison is strict: with 280 pixels free below, a height of 279 fits and 280 does not.
    // The window keeps its own size although both edge flags are set.
    if (screenHeight - m.y() - m.height() > s.height())
        return {Dock::Attached | Dock::Below | Dock::NearEdge | Dock::FarEdge,
                QRect(m.x(), m.y() + m.height(), s.width(), s.height())};
    if (m.y() > s.height())
        return {Dock::Attached | Dock::Above | Dock::NearEdge | Dock::FarEdge,
                QRect(m.x(), m.y() - s.height(), s.width(), s.height())};
    return {0, s};
}
