#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "records are read and written in the meter's little-endian layout");

struct MaterialNamesTableData;

#pragma pack(push, 1)

// One measurement as the meter keeps it in its archive and sends it over USB.
struct MeterRecord
{
    quint32 Number; // 0 and 0xFFFFFFFF mark an empty slot
    quint8 Second;
    quint8 Minute;
    quint8 Hour;
    quint8 Day;
    quint8 Month;
    quint8 Year; // 2000 + Year
    quint8 SensorType;
    quint8 MaterialGroup; // 0-5 moisture, 6 calibration
    quint8 Material;      // calibration records: Processed
    quint8 AverageCount;
    qint16 Value;        // moisture 0.1 %, calibration 0.01 us
    quint16 AuxReading2; // 0xFFFF when absent
    quint16 AuxReading1; // 0xFFFF when absent
    quint16 Check;       // recordCheck over bytes 0-19
};

// A moisture record as a project stores it: the record and the material's names at the time it
// was taken, so later changes of the material tables leave the project as it was.
struct MeasurementW
{
    MeterRecord Record;
    char MaterialNameRu[20];
    char MaterialNameEn[20];
};

#pragma pack(pop)

// A calibration record is stored exactly as delivered.
using MeasurementGrad = MeterRecord;

static_assert(sizeof(MeterRecord) == 22);
static_assert(sizeof(MeasurementW) == 62);
static_assert(sizeof(MeasurementGrad) == 22);

constexpr quint8 CalibrationGroup = 6;

quint16 recordCheck(const void *first20Bytes);

inline MeterRecord meterRecordFromBytes(const void *bytes22)
{
    MeterRecord r;
    std::memcpy(&r, bytes22, sizeof r);
    return r;
}

inline bool isEmptySlot(const MeterRecord &r)
{
    return r.Number == 0 || r.Number == 0xFFFFFFFFu;
}

inline bool isValidRecord(const MeterRecord &r)
{
    return recordCheck(&r) == r.Check;
}

inline bool isCalibrationRecord(const MeterRecord &r)
{
    return r.MaterialGroup == CalibrationGroup;
}

// Two records are the same record when their 22 bytes are equal; stored names take no part.
inline bool sameRecord(const MeterRecord &a, const MeterRecord &b)
{
    return std::memcmp(&a, &b, sizeof(MeterRecord)) == 0;
}

// The stored form of a valid moisture record, with both names of its material looked up now, the
// user materials' in `names`.
MeasurementW completeMoistureRecord(const MeterRecord &record, const MaterialNamesTableData &names);

// A stored name field: at most 20 bytes, ending at the first zero byte, in Windows-1251.
QString readNameField(const char (&field)[20]);

// The stored name in the language given (0 Russian, 1 English).
QString storedMaterialName(const MeasurementW &m, quint8 lang);
