#pragma once

#include "core/records/MeterRecord.h"

#include <QByteArray>
#include <QList>

// A made-up archive of valid records of one date: `moisture` records, then `calibration` ones.
// Numbers count on from firstNumber, anew for each kind with numberEachKind; values step on from
// firstValue across both kinds; moisture records cycle through the first `groups` material groups.
struct TestArchive
{
    int moisture = 0;
    int calibration = 0;
    quint32 firstNumber = 1;
    bool numberEachKind = false;
    qint16 firstValue = 0;
    qint16 valueStep = 1;
    quint8 groups = 6;
    quint8 year = 20;
    quint8 month = 8;
    quint8 day = 5;
    quint8 averageCount = 0;

    QList<MeterRecord> records() const;
    // As the meter keeps and sends them, 22 bytes each.
    QByteArray bytes() const;
};
