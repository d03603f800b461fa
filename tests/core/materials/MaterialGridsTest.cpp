#include "core/materials/MaterialGrids.h"

#include "core/materials/DefaultCoefTables.h"
#include "core/materials/MeterModel.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(MaterialGrids, CoefficientTextsRoundTripAtFourDigits)
{
    QLocale::setDefault(QLocale::c());
    for (quint8 t = 0; t < SensorTypeCount; ++t) {
        const MaterialCoefTableData defaults = defaultCoefTable(t);
        const CoefPageTexts texts = defaultCoefTexts(t);
        EXPECT_EQ(textsToCoefTable(texts).bytes, defaults.bytes) << int(t);
    }
    const CoefPageTexts builtIn = defaultCoefTexts(0);
    EXPECT_EQ(builtIn[0][0], QStringLiteral("-4.010e-02"));
    EXPECT_EQ(builtIn[84][3], QStringLiteral("0.000e+00"));
}

TEST(MaterialGrids, AnUnreadableCellZeroesItsMaterialOnly)
{
    QLocale::setDefault(QLocale::c());
    CoefPageTexts texts = defaultCoefTexts(1);
    texts[0][2] = QStringLiteral("abc");
    texts[1][3] = QString();
    texts[2][0] = QStringLiteral("0.0123456");
    const MaterialCoefTableData table = textsToCoefTable(texts);
    const MaterialCoefTableData defaults = defaultCoefTable(1);
    for (int r : {0, 1}) {
        const MaterialCoefRecord c = table.record(r);
        EXPECT_TRUE(c.A0 == 0 && c.A1 == 0 && c.A2 == 0 && c.A3 == 0) << r;
    }
    EXPECT_EQ(table.record(2).A0, 0.0123456f);
    EXPECT_EQ(table.record(3).A1, defaults.record(3).A1);
}

TEST(MaterialGrids, NamesBetweenCellsAndTable)
{
    MaterialNamesTableData table;
    NamesGridTexts texts = defaultNameTexts();
    EXPECT_EQ(texts[0].russian, QStringLiteral("Материал-01"));
    EXPECT_EQ(texts[39].english, QStringLiteral("Aux. material-20"));
    texts[5] = {QStringLiteral("Двадцать пять знаков ровно"), QString()};
    textsToNamesTable(texts, table);
    const NamesGridTexts back = namesTableToTexts(table);
    EXPECT_EQ(back[5].russian, QStringLiteral("Двадцать пять знаков ровно").left(19));
    EXPECT_EQ(back[5].english, QString());
    EXPECT_TRUE(back[39] == texts[39]);
    EXPECT_EQ(materialName(table, NewProcessingGroup, 19, LangEnglish), QStringLiteral("Aux. material-20"));
}
