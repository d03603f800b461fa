/*
 * Builds a meter record through chained setters that change one held record and return the
 * builder, then hands out sealed copies. The check word is worked out only in record(), which
 * bytes() also goes through, so setters may come in any order and may be called again between two
 * takes.
 */
#include "TestRecord.h"

TestRecord::TestRecord(quint32 number)
    : m_record{}
{
    m_record.Number = number;
    m_record.AuxReading1 = m_record.AuxReading2 = 0xFFFF;
}

TestRecord::TestRecord(const MeterRecord &fields)
    : m_record(fields)
{}

TestRecord &TestRecord::date(quint8 year, quint8 month, quint8 day)
{
    m_record.Year = year;
    m_record.Month = month;
    m_record.Day = day;
    return *this;
}

TestRecord &TestRecord::time(quint8 hour, quint8 minute)
{
    m_record.Hour = hour;
    m_record.Minute = minute;
    return *this;
}

TestRecord &TestRecord::sensor(quint8 sensorType)
{
    m_record.SensorType = sensorType;
    return *this;
}

TestRecord &TestRecord::group(quint8 materialGroup)
{
    m_record.MaterialGroup = materialGroup;
    return *this;
}

TestRecord &TestRecord::material(quint8 material)
{
    m_record.Material = material;
    return *this;
}

TestRecord &TestRecord::value(qint16 value)
{
    m_record.Value = value;
    return *this;
}

TestRecord &TestRecord::averageCount(quint8 count)
{
    m_record.AverageCount = count;
    return *this;
}

TestRecord &TestRecord::aux(quint16 reading1, quint16 reading2)
{
    m_record.AuxReading1 = reading1;
    m_record.AuxReading2 = reading2;
    return *this;
}

MeterRecord TestRecord::record() const
{
    // Seals a copy: m_record keeps the Check it was built with, and a Check given through the
    // fields is replaced in the result.
    MeterRecord r = m_record;
    r.Check = recordCheck(&r);
    return r;
}

QByteArray TestRecord::bytes() const
{
    const MeterRecord r = record();
    return QByteArray(reinterpret_cast<const char *>(&r), sizeof r);
}
