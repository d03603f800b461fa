#pragma once

#include <QtGlobal>

// Read, added and matched records of the moisture (W) and calibration (Grad) tables. The archive
// read zeroes them on the worker thread; the window thread reads them after the completion event.
struct IntakeCountsData
{
    quint32 RdW = 0;
    quint32 AddW = 0;
    quint32 MatchW = 0;
    quint32 RdGrad = 0;
    quint32 AddGrad = 0;
    quint32 MatchGrad = 0;
};

inline IntakeCountsData &IntakeCounts()
{
    static IntakeCountsData counts;
    return counts;
}
