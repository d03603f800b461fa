/*
 * Locates a material's 16-byte record in the coefficient table and copies it with memcpy, as a
 * char array promises no alignment for floats.
 */
#include "core/materials/MaterialTables.h"

#include "core/materials/MeterModel.h"

#include <cstring>

int MaterialCoefTableData::recordIndex(quint8 group, quint8 material)
{
    int index = 0;
    // Group 2, material 1 gives 15 + 13 + 1 = 29.
    for (int g = 0; g < group && g < MaterialGroupCount; ++g)
        index += MaterialCountInGroup[size_t(g)];
    return index + material;
}

MaterialCoefRecord MaterialCoefTableData::record(int index) const
{
    MaterialCoefRecord r;
    std::memcpy(&r, bytes.data() + index * CoefRecordSize, sizeof r);
    return r;
}

void MaterialCoefTableData::setRecord(int index, const MaterialCoefRecord &r)
{
    std::memcpy(bytes.data() + index * CoefRecordSize, &r, sizeof r);
}
