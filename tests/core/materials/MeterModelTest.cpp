#include "core/materials/MeterModel.h"
#include "core/lang/LangIndex.h"
#include "core/materials/MaterialTables.h"

#include <gtest/gtest.h>

namespace {

struct MeterModel : ::testing::Test
{

    char *field(quint8 group, quint8 index, quint8 lang)
    {
        return names.nameField(MaterialNamesTableData::entry(group, index), lang);
    }

    MaterialNamesTableData names;
    MaterialCoefTableData coefs;
};

} // namespace

TEST_F(MeterModel, SensorTypeNameFallsBackToBuiltIn)
{
    struct Case
    {
        quint8 code, lang;
        const char *name;
    };
    const Case cases[] = {
        {3, LangRussian, "Зондовый"}, {1, LangEnglish, "Planar"},     {4, LangRussian, "Встроенный"},
        {4, LangEnglish, "Built-in"}, {255, LangEnglish, "Built-in"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sensorTypeName(c.code, c.lang), QString::fromUtf8(c.name)) << int(c.code);
}

TEST_F(MeterModel, MaterialNameWithAnEmptyNamesTable)
{
    struct Case
    {
        quint8 group, material, lang;
        const char *name;
    };
    const Case cases[] = {
        {2, 3, LangEnglish, "Ceramic brick"}, // index out of range: the first material
        {3, 13, LangRussian, "Щебень (5-20)"}, {0, 14, LangEnglish, "Ashwood"},
        {4, 6, LangRussian, "Материал-07"},    {5, 19, LangEnglish, "Aux. material-20"},
        {4, 20, LangEnglish, "Material-01"}, // index out of range: the first material
        {9, 6, LangRussian, "Материал-07"},  // any unknown group reads as group 4
        {6, 0, LangEnglish, "Material-01"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(materialName(names, c.group, c.material, c.lang), QString::fromUtf8(c.name))
            << int(c.group) << "/" << int(c.material);
}

TEST_F(MeterModel, MaterialNameFromTheMetersTable)
{
    textToNameField(QStringLiteral("Гипс"), field(4, 2, LangRussian));
    textToNameField(QStringLiteral("Gypsum"), field(5, 2, LangEnglish));
    EXPECT_EQ(materialName(names, 4, 2, LangRussian), QStringLiteral("Гипс"));
    EXPECT_EQ(materialName(names, 4, 2, LangEnglish), QStringLiteral("Material-03")); // other language empty
    EXPECT_EQ(materialName(names, 5, 2, LangEnglish), QStringLiteral("Gypsum"));
    EXPECT_EQ(materialName(names, 9, 2, LangRussian), QStringLiteral("Гипс"));
}

TEST_F(MeterModel, NameFieldLengthByte)
{
    struct Case
    {
        quint8 length;
        int textSize;
        const char *materialName;
    };
    const Case cases[] = {{0, 0, "Material-01"},
                          {1, 1, "a"},
                          {19, 19, nullptr},
                          {20, 0, "Material-01"},
                          {255, 0, "Material-01"}};
    for (const Case &c : cases) {
        char *f = field(4, 0, LangEnglish);
        std::memset(f, 'a', NameFieldSize);
        f[0] = char(c.length);
        EXPECT_EQ(nameFieldToText(f).size(), c.textSize) << int(c.length);
        const QString expected =
            c.materialName ? QString::fromUtf8(c.materialName) : QString(19, QLatin1Char('a'));
        EXPECT_EQ(materialName(names, 4, 0, LangEnglish), expected) << int(c.length);
    }
}

TEST_F(MeterModel, TextToNameFieldStaysInsideItsField)
{
    char *ru = field(4, 0, LangRussian);
    char *en = field(4, 0, LangEnglish);
    std::memset(en, 'E', NameFieldSize);

    textToNameField(QStringLiteral("Абвгдежзийклмнопрстуфхч"), ru); // 23 characters
    EXPECT_EQ(quint8(ru[0]), 19);
    EXPECT_EQ(nameFieldToText(ru), QStringLiteral("Абвгдежзийклмнопрст"));
    EXPECT_EQ(QByteArray(en, NameFieldSize), QByteArray(NameFieldSize, 'E'));

    textToNameField(QStringLiteral("ab"), ru); // the rest of the field keeps its bytes
    EXPECT_EQ(quint8(ru[0]), 2);
    EXPECT_EQ(ru[3], char(0xE2)); // "в" of the earlier, longer name

    textToNameField(QString(), ru);
    EXPECT_EQ(ru[0], 0);
    EXPECT_EQ(materialName(names, 4, 0, LangRussian), QStringLiteral("Материал-01"));
}

TEST_F(MeterModel, CoefficientTableOffsets)
{
    struct Case
    {
        quint8 group, material;
        int offset;
    };
    const Case cases[] = {{0, 0, 0},   {1, 0, 240},  {2, 0, 448},  {3, 0, 496},
                          {4, 0, 720}, {5, 0, 1040}, {5, 19, 1344}};
    for (const Case &c : cases)
        EXPECT_EQ(MaterialCoefTableData::recordIndex(c.group, c.material) * CoefRecordSize, c.offset)
            << int(c.group) << "/" << int(c.material);

    coefs.setRecord(84, {1.5f, -2.0f, 0.25f, 1e-3f});
    const auto &bytes = coefs.bytes;
    EXPECT_EQ(QByteArray(bytes.data() + 1344, 4), QByteArray("\x00\x00\xC0\x3F", 4)); // 1.5f little-endian
    EXPECT_EQ(coefs.record(84).A1, -2.0f);
}

TEST_F(MeterModel, NamesTableEntryOffsets)
{
    auto offset = [this](quint8 group, quint8 index, quint8 lang) {
        return int(names.nameField(MaterialNamesTableData::entry(group, index), lang) - names.bytes.data());
    };
    EXPECT_EQ(offset(4, 0, LangRussian), 0);
    EXPECT_EQ(offset(4, 19, LangEnglish), 19 * 40 + 20);
    EXPECT_EQ(offset(5, 0, LangRussian), 800);
    EXPECT_EQ(offset(5, 19, LangEnglish), 1580);
}
