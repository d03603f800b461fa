#pragma once

#include <QtGlobal>

// Read, added and matched records of the moisture (W) and calibration (Grad) tables: what one
// archive read filed, or what opening a project showed (read only).
struct IntakeCounts
{
    quint32 RdW = 0;
    quint32 AddW = 0;
    quint32 MatchW = 0;
    quint32 RdGrad = 0;
    quint32 AddGrad = 0;
    quint32 MatchGrad = 0;

    friend bool operator==(const IntakeCounts &, const IntakeCounts &) = default;
};
