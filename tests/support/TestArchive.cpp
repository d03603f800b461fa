/*
 * Builds every record from one running index, so number, group and value all follow from a
 * record's position.
 */
#include "TestArchive.h"

#include "TestRecord.h"

QList<MeterRecord> TestArchive::records() const
{
    QList<MeterRecord> out;
    for (int i = 0; i < moisture + calibration; ++i) {
        const bool isMoisture = i < moisture;
        // With 3 moisture records and numberEachKind set, index 3 becomes 0, so the first
        // calibration record takes firstNumber again, while its value still steps by 3.
        const int numberIndex = numberEachKind && !isMoisture ? i - moisture : i;
        out << TestRecord(firstNumber + quint32(numberIndex))
                   .date(year, month, day)
                   .group(isMoisture ? quint8(i % groups) : CalibrationGroup)
                   .value(qint16(firstValue + valueStep * i))
                   .averageCount(averageCount)
                   .record();
    }
    return out;
}

QByteArray TestArchive::bytes() const
{
    QByteArray out;
    for (const MeterRecord &r : records())
        out.append(reinterpret_cast<const char *>(&r), sizeof r);
    return out;
}
