#pragma once

#include "core/lang/TextPair.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <span>

struct MaterialNamesTableData;

// The meter's model: sensor types, material groups and the built-in material names.

constexpr int SensorTypeCount = 4;
constexpr int MaterialGroupCount = 6;
constexpr int NewMaterialsPerGroup = 20;
constexpr quint8 NewGroup = 4;           // "New": names kept in the meter
constexpr quint8 NewProcessingGroup = 5; // "New + processing": names kept in the meter

// Materials in each group, in group order.
constexpr std::array<int, MaterialGroupCount> MaterialCountInGroup{15, 13, 3, 14, 20, 20};

extern const std::array<TextPair, SensorTypeCount> SensorTypeNames;
extern const std::array<TextPair, MaterialGroupCount> MaterialGroupNames;

// The names of the materials of groups 0-3; an empty span for the other groups.
std::span<const TextPair> builtInMaterialNames(quint8 group);

extern const TextPair MaterialHeading;             // "Материал" / "Material"
extern const TextPair AuxMaterialHeading;          // "Доп. материал" / "Aux. material"
extern const TextPair NewMaterialPrefix;           // "Материал-" / "Material-"
extern const TextPair NewProcessingMaterialPrefix; // "Доп. материал-" / "Aux. material-"

// The sensor type's name in the interface language; unknown codes read as the built-in sensor.
QString sensorTypeName(quint8 sensorType, quint8 lang);

// The material's name in the language given (not the interface language): built-in names for
// groups 0-3, the meter's names for groups 4 and 5 (any other group reads as 4) from `names`, and a
// numbered fallback where the meter holds no name.
QString materialName(const MaterialNamesTableData &names, quint8 group, quint8 material, quint8 lang);

// A 20-byte length-prefixed Windows-1251 field: length 1-19 is a name, anything else none.
QString nameFieldToText(const char *field20);
// Stores up to 19 characters; bytes after the text keep what they held.
void textToNameField(const QString &text, char *field20);
