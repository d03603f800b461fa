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
        EXPECT_EQ(textsToCoefTable(texts)->bytes, defaults.bytes) << int(t);
    }
    const CoefPageTexts builtIn = defaultCoefTexts(0);
    EXPECT_EQ(builtIn[0][0], QStringLiteral("-4.010e-02"));
    EXPECT_EQ(builtIn[84][3], QStringLiteral("0.000e+00"));
}

TEST(MaterialGrids, ACellThatHoldsNoNumberStopsTheWholeTable)
{
    QLocale::setDefault(QLocale::c());
    CoefPageTexts texts = defaultCoefTexts(1);
    texts[2][0] = QStringLiteral("0,0123456");
    ASSERT_TRUE(textsToCoefTable(texts).has_value());
    EXPECT_EQ(textsToCoefTable(texts)->record(2).A0, 0.0123456f);
    EXPECT_FALSE(firstInvalidCoefCell(texts).has_value());
    texts[84][3] = QString();
    texts[1][2] = QStringLiteral("abc");
    EXPECT_EQ(firstInvalidCoefCell(texts), (CoefCell{1, 2}));
    EXPECT_FALSE(textsToCoefTable(texts).has_value());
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
