#pragma once

#include "core/records/MeterRecord.h"

#include <QByteArray>

// A record as a meter would send it: the fields a test sets, no auxiliary readings unless told, and
// the check word sealed over the rest when it is taken.
class TestRecord
{
public:
    explicit TestRecord(quint32 number);
    // Takes every field as it is, for records whose bytes a test lays out itself.
    explicit TestRecord(const MeterRecord &fields);

    TestRecord &date(quint8 year, quint8 month, quint8 day);
    TestRecord &time(quint8 hour, quint8 minute);
    TestRecord &sensor(quint8 sensorType);
    TestRecord &group(quint8 materialGroup);
    TestRecord &material(quint8 material);
    TestRecord &value(qint16 value);
    TestRecord &averageCount(quint8 count);
    TestRecord &aux(quint16 reading1, quint16 reading2);

    MeterRecord record() const;
    QByteArray bytes() const;

private:
    MeterRecord m_record;
};
