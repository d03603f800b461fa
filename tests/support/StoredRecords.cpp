/*
 * Builds the bytes of stored records and whole project files from meter records, by copying the
 * structures as they lie in memory. Moisture records are wrapped with two material names, while
 * calibration records are stored bare. projectFile puts a header with both counts in front.
 */
#include "StoredRecords.h"

#include "core/project/ProjectHeader.h"

#include <algorithm>
#include <cstring>

namespace {

void copyName(char (&field)[20], const char *name)
{
    // Copies no terminating zero: a shorter name relies on a field already zeroed, and one of 20
    // bytes or more fills the field completely.
    std::memcpy(field, name, std::min<size_t>(std::strlen(name), sizeof field));
}

} // namespace

MeasurementW storedMoisture(const MeterRecord &r, const char *nameRu, const char *nameEn)
{
    // The zeroing pads the names that copyName writes.
    MeasurementW m{};
    m.Record = r;
    copyName(m.MaterialNameRu, nameRu);
    copyName(m.MaterialNameEn, nameEn);
    return m;
}

QByteArray storedRecords(const QList<MeterRecord> &records, const char *nameRu, const char *nameEn)
{
    QByteArray out;
    for (const MeterRecord &r : records) {
        if (isCalibrationRecord(r)) {
            out.append(reinterpret_cast<const char *>(&r), sizeof r);
        } else {
            const MeasurementW m = storedMoisture(r, nameRu, nameEn);
            out.append(reinterpret_cast<const char *>(&m), sizeof m);
        }
    }
    return out;
}

QByteArray projectFile(const QList<MeterRecord> &records, const char *nameRu, const char *nameEn)
{
    QList<MeterRecord> moisture, calibration;
    // Splits by kind and keeps the given order within each kind.
    for (const MeterRecord &r : records)
        (isCalibrationRecord(r) ? calibration : moisture) << r;
    ProjectHeader h = newProjectHeader();
    h.CountW = quint32(moisture.size());
    h.CountGrad = quint32(calibration.size());
    // Moisture records come before calibration records, whatever their order in the list. The
    // calibration call needs no names, as none are stored.
    return QByteArray(reinterpret_cast<const char *>(&h), sizeof h) +
           storedRecords(moisture, nameRu, nameEn) + storedRecords(calibration);
}
