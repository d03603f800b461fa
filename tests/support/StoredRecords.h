#pragma once

#include "core/records/MeterRecord.h"

#include <QByteArray>
#include <QList>

// Birch, the material the stored test records are named after unless told otherwise.
inline constexpr char BirchRu[] = "\xC1\xE5\xF0\xE5\xE7\xE0";
inline constexpr char BirchEn[] = "Birch";

// A moisture record as a project stores it, with the names taken when it was filed.
MeasurementW storedMoisture(const MeterRecord &r, const char *nameRu = BirchRu, const char *nameEn = BirchEn);

// Records as a project's working files hold them: moisture records in their 62-byte form, calibration
// records as delivered.
QByteArray storedRecords(const QList<MeterRecord> &records, const char *nameRu = BirchRu,
                         const char *nameEn = BirchEn);

// A whole project file: a new project's header with the counts, an empty comment block, the moisture
// records and then the calibration records.
QByteArray projectFile(const QList<MeterRecord> &records, const char *nameRu = BirchRu,
                       const char *nameEn = BirchEn);
