/*
 * Builds the stored form of a moisture record, with its material's names frozen in fixed 20-byte
 * fields, and reads those names back.
 */
#include "core/lang/LangIndex.h"
#include "core/materials/MeterModel.h"
#include "core/records/MeterRecord.h"
#include "core/text/Cp1251.h"

#include <algorithm>

namespace {

// Expects a zeroed field: a shorter name gets its end from the zeros already there, while one of
// 20 bytes or more fills it with no terminator.
void putName(char (&field)[20], const QString &name)
{
    const QByteArray bytes = cp1251::encode(name);
    std::memcpy(field, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), 20)));
}

} // namespace

MeasurementW completeMoistureRecord(const MeterRecord &record, const MaterialNamesTableData &names)
{
    MeasurementW m{};
    m.Record = record;
    putName(m.MaterialNameRu, materialName(names, record.MaterialGroup, record.Material, LangRussian));
    putName(m.MaterialNameEn, materialName(names, record.MaterialGroup, record.Material, LangEnglish));
    return m;
}

QString readNameField(const char (&field)[20])
{
    // No zero byte means the name takes all 20 bytes.
    const char *end = static_cast<const char *>(std::memchr(field, 0, 20));
    return cp1251::decode(QByteArrayView(field, end ? end - field : 20));
}

QString storedMaterialName(const MeasurementW &m, quint8 lang)
{
    return readNameField(lang == LangEnglish ? m.MaterialNameEn : m.MaterialNameRu);
}
