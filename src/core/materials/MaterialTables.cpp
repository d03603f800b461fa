#include "core/materials/MaterialTables.h"

#include "core/materials/MeterModel.h"

#include <cstring>

namespace {
MaterialNamesTableData g_names;
MaterialCoefTableData g_coefs;
quint8 g_coefSensorType = 0;
} // namespace

int MaterialCoefTableData::recordIndex(quint8 group, quint8 material)
{
    int index = 0;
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

MaterialNamesTableData &materialNamesTable()
{
    return g_names;
}

MaterialCoefTableData &materialCoefTable()
{
    return g_coefs;
}

quint8 &coefSensorType()
{
    return g_coefSensorType;
}

void resetMaterialTables()
{
    g_names = {};
    g_coefs = {};
    g_coefSensorType = 0;
}
