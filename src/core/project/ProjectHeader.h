#pragma once

#include "core/records/MeterRecord.h"

#include <QtGlobal>

#include <cstring>

#pragma pack(push, 1)

// The 20 bytes that start every project file and every undo snapshot. The open project keeps one in
// memory: its counts follow the working files, its Modified flag drives the title's " *".
struct ProjectHeader
{
    char Version[4]; // "1.0\0" in a new file, "1.00" after a save; never examined on reading
    quint32 CommentSize;
    quint32 CountW;
    quint32 CountGrad;
    quint8 Modified;
    quint8 Reserved[3]; // zero in a new file, otherwise carried over from the file opened
};

#pragma pack(pop)

static_assert(sizeof(ProjectHeader) == 20);

constexpr qint64 ProjectHeaderSize = sizeof(ProjectHeader);
constexpr qint64 MeasurementWSize = sizeof(MeasurementW);
constexpr qint64 MeasurementGradSize = sizeof(MeasurementGrad);

// The header of a freshly created, empty project.
inline ProjectHeader newProjectHeader()
{
    ProjectHeader h;
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.Version, "1.0", 4);
    return h;
}

// The header as a save writes it: version "1.00", unchanged.
inline ProjectHeader savedProjectHeader(ProjectHeader h)
{
    std::memcpy(h.Version, "1.00", 4);
    h.Modified = 0;
    return h;
}

// Bytes of comment block and records that follow a header. Computed in 64 bits: the counts of a
// damaged file can claim far more than 4 GiB, and that claim must compare as large, not wrap.
inline qint64 stateBodySize(const ProjectHeader &h)
{
    return qint64(h.CommentSize) + qint64(h.CountW) * MeasurementWSize +
           qint64(h.CountGrad) * MeasurementGradSize;
}
