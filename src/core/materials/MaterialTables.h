#pragma once

#include <QtGlobal>

#include <array>

// The meter's material data in its own byte layouts (the same bytes travel over USB and, for
// coefficients, in the coefficients file).

constexpr int NameFieldSize = 20;
constexpr int NameLength = NameFieldSize - 1;     // characters a name field keeps after its length byte
constexpr int NamesEntrySize = 2 * NameFieldSize; // Russian field, then English field
constexpr int NamesEntryCount = 40;
constexpr int MaterialNamesTableSize = NamesEntryCount * NamesEntrySize; // 1600

constexpr int CoefRecordSize = 16;
constexpr int CoefRecordCount = 85;
constexpr int MaterialCoefTableSize = CoefRecordCount * CoefRecordSize; // 1360

struct MaterialCoefRecord
{
    float A0 = 0, A1 = 0, A2 = 0, A3 = 0;
};
static_assert(sizeof(MaterialCoefRecord) == CoefRecordSize);

// The names of the 40 "new" materials: entry e = (group - 4) * 20 + index.
struct MaterialNamesTableData
{
    std::array<char, MaterialNamesTableSize> bytes{};

    static int entry(quint8 group, quint8 material) { return (group == 5 ? 20 : 0) + material; }
    char *nameField(int entry, quint8 lang)
    {
        return bytes.data() + entry * NamesEntrySize + lang * NameFieldSize;
    }
    const char *nameField(int entry, quint8 lang) const
    {
        return bytes.data() + entry * NamesEntrySize + lang * NameFieldSize;
    }
};

// The four coefficients of each of the 85 materials of one sensor type, in group order.
struct MaterialCoefTableData
{
    std::array<char, MaterialCoefTableSize> bytes{};

    // Record number of a material; group and index must be in range.
    static int recordIndex(quint8 group, quint8 material);
    MaterialCoefRecord record(int index) const;
    void setRecord(int index, const MaterialCoefRecord &r);
};

// A program's copies of the meter's material data: what the last exchange, file or editor put
// there. All zeros at start.
struct MaterialTables
{
    MaterialNamesTableData names;
    MaterialCoefTableData coefs;
    // The sensor type (0-3) whose coefficients are requested or held in coefs.
    quint8 coefSensorType = 0;
};
