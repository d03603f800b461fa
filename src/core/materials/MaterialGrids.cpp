/*
 * Converts the coefficient and name tables to the texts of the editor grids and back. Coefficients
 * pass through coefToText and textToCoef, names through nameFieldToText and textToNameField, row
 * for row in table order. Default texts take the same shape as loaded ones.
 */
#include "core/materials/MaterialGrids.h"

#include "core/materials/CoefText.h"
#include "core/materials/DefaultCoefTables.h"
#include "core/materials/MeterModel.h"

CoefPageTexts coefTableToTexts(const MaterialCoefTableData &table)
{
    CoefPageTexts texts;
    for (int r = 0; r < CoefRecordCount; ++r) {
        // The texts keep four significant digits, so a round trip can change a value: 1.23456 is
        // shown as 1.235e+00 and read back as 1.235.
        const MaterialCoefRecord record = table.record(r);
        texts[size_t(r)] = {coefToText(record.A0), coefToText(record.A1), coefToText(record.A2),
                            coefToText(record.A3)};
    }
    return texts;
}

// Searches row by row, left to right. It applies the same test as textsToCoefTable, so it finds no
// cell exactly when that function returns a table.
std::optional<CoefCell> firstInvalidCoefCell(const CoefPageTexts &texts)
{
    for (int r = 0; r < CoefRecordCount; ++r)
        for (int c = 0; c < 4; ++c)
            if (!textToCoef(texts[size_t(r)][size_t(c)]))
                return CoefCell{r, c};
    return std::nullopt;
}

std::optional<MaterialCoefTableData> textsToCoefTable(const CoefPageTexts &texts)
{
    MaterialCoefTableData table;
    for (int r = 0; r < CoefRecordCount; ++r) {
        std::array<float, 4> values{};
        for (size_t c = 0; c < 4; ++c) {
            const std::optional<float> value = textToCoef(texts[size_t(r)][c]);
            // One unreadable cell, an empty one included, rejects the whole page, so no partly
            // converted table gets out.
            if (!value)
                return std::nullopt;
            values[c] = *value;
        }
        table.setRecord(r, {values[0], values[1], values[2], values[3]});
    }
    return table;
}

CoefPageTexts defaultCoefTexts(quint8 sensorType)
{
    return coefTableToTexts(defaultCoefTable(sensorType));
}

NamesGridTexts namesTableToTexts(const MaterialNamesTableData &table)
{
    NamesGridTexts texts;
    for (int e = 0; e < NamesEntryCount; ++e)
        texts[size_t(e)] = {nameFieldToText(table.nameField(e, LangRussian)),
                            nameFieldToText(table.nameField(e, LangEnglish))};
    return texts;
}

// Works in the caller's table and writes just its name fields.
void textsToNamesTable(const NamesGridTexts &texts, MaterialNamesTableData &table)
{
    for (int e = 0; e < NamesEntryCount; ++e) {
        textToNameField(texts[size_t(e)].russian, table.nameField(e, LangRussian));
        textToNameField(texts[size_t(e)].english, table.nameField(e, LangEnglish));
    }
}

NamesGridTexts defaultNameTexts()
{
    NamesGridTexts texts;
    for (int e = 0; e < NamesEntryCount; ++e) {
        const TextPair &heading = e < NewMaterialsPerGroup ? MaterialHeading : AuxMaterialHeading;
        // The number restarts at 01 for the second heading: entry 0 and entry NewMaterialsPerGroup
        // both end in "-01".
        const QString number =
            QStringLiteral("-%1").arg(e % NewMaterialsPerGroup + 1, 2, 10, QLatin1Char('0'));
        texts[size_t(e)] = {heading[LangRussian] + number, heading[LangEnglish] + number};
    }
    return texts;
}
