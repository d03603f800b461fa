#pragma once

#include "core/materials/MaterialTables.h"

#include <QString>

#include <array>
#include <optional>

// The editors' grid texts, kept apart from the tables: a cell holds whatever was typed, and only a
// transfer turns the texts into the meter's bytes.

// One sensor type's coefficient cells: A0..A3 of each of the 85 materials, in table order.
using CoefPageTexts = std::array<std::array<QString, 4>, CoefRecordCount>;

// A coefficient cell: the material's record (0-84) and its column (0-3, A0-A3).
struct CoefCell
{
    int record = 0;
    int column = 0;
    bool operator==(const CoefCell &) const = default;
};

// MaterialCoefToForm: every coefficient as "0.000e+00".
CoefPageTexts coefTableToTexts(const MaterialCoefTableData &table);
// The first cell in table order that holds no number (textToCoef), empty ones included.
std::optional<CoefCell> firstInvalidCoefCell(const CoefPageTexts &texts);
// FormToMaterialCoef: nothing while any cell holds no number, so that no guess reaches the meter.
std::optional<MaterialCoefTableData> textsToCoefTable(const CoefPageTexts &texts);
// The cells Default fills: the sensor type's built-in defaults, zeros for the "new" groups.
CoefPageTexts defaultCoefTexts(quint8 sensorType);

// The Russian and English cells of the 40 user materials: entries 0-19 the "New" grid's rows,
// entries 20-39 the "New + processing" grid's.
struct NameCells
{
    QString russian;
    QString english;
    bool operator==(const NameCells &) const = default;
};
using NamesGridTexts = std::array<NameCells, NamesEntryCount>;

// materialNamesToForm and FormToMaterialNames; names longer than 19 characters are cut there.
NamesGridTexts namesTableToTexts(const MaterialNamesTableData &table);
void textsToNamesTable(const NamesGridTexts &texts, MaterialNamesTableData &table);
// "Материал-01" ... "Доп. материал-20", "Material-01" ... "Aux. material-20".
NamesGridTexts defaultNameTexts();
