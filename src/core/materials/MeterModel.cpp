/*
 * Turns sensor, group and material codes into Russian or English text, and converts the 20-byte
 * name fields to and from QString. A material's name is sought first in the constant lists; when
 * its group has none, it comes from the names table passed in, and a numbered text replaces a
 * field without a valid length. The language code indexes the text pairs and the two halves of a
 * names entry directly, so it must be valid on entry.
 */
#include "core/materials/MeterModel.h"

#include "core/materials/MaterialTables.h"
#include "core/text/Cp1251.h"

#include <algorithm>
#include <cstring>

const std::array<TextPair, SensorTypeCount> SensorTypeNames{{
    {"Встроенный", "Built-in"},
    {"Планарный", "Planar"},
    {"Объемный", "Volumetric"},
    {"Зондовый", "Sonde"},
}};

const std::array<TextPair, MaterialGroupCount> MaterialGroupNames{{
    {"Древесина", "Wood"},
    {"Бетон", "Concrete"},
    {"Кирпич", "Bricks"},
    {"Сыпучие", "Bulk"},
    {"Новые", "New"},
    {"Новые + обработка", "New + processing"},
}};

namespace {

// The position in the list is the material's index in its group, so reordering entries would
// rename materials: index 2 is "Oak".
const TextPair WoodNames[] = {
    {"Береза", "Birch"}, {"Бук", "Beech"},     {"Дуб", "Oak"},       {"Ель", "Spruce"},
    {"Кедр", "Cedar"},   {"Клен", "Maple"},    {"Липа", "Lime"},     {"Лиственница", "Larch"},
    {"Ольха", "Alder"},  {"Орех", "Walnut"},   {"Осина", "Aspen"},   {"Пихта", "Fir"},
    {"Сосна", "Pine"},   {"Тополь", "Poplar"}, {"Ясень", "Ashwood"},
};

const TextPair ConcreteNames[] = {
    {"Бетон тяжелый", "Hard concrete"},
    {"Бетон легкий, p=1000", "Light concrete, p=1000"},
    {"Бетон легкий, p=1200", "Light concrete, p=1200"},
    {"Бетон легкий, p=1400", "Light concrete, p=1400"},
    {"Бетон легкий, p=1600", "Light concrete, p=1600"},
    {"Бетон легкий, p=1800", "Light concrete, p=1800"},
    {"Бетон ячеистый, p=400", "Porous concrete, p=400"},
    {"Бетон ячеистый, p=600", "Porous concrete, p=600"},
    {"Бетон ячеистый, p=800", "Porous concrete, p=800"},
    {"Бетон ячеистый, p=1000", "Porous concrete, p=1000"},
    {"Бетон мелкозернистый", "Fine concrete"},
    {"Раствор", "Mortar"},
    {"Стяжка", "Cap"},
};

const TextPair BrickNames[] = {
    {"Керамический кирпич", "Ceramic brick"},
    {"Силикатный кирпич", "Silica brick"},
    {"Эффективный кирпич", "Effective brick"},
};

const TextPair BulkNames[] = {
    {"Песок (M=1.2)", "Sand (M=1.2)"},
    {"Песок (M=1.8)", "Sand (M=1.8)"},
    {"Песок (M=2.8)", "Sand (M=2.8)"},
    {"Грунт (p=1000)", "Soil (p=1000)"},
    {"Грунт (p=1400)", "Soil (p=1400)"},
    {"Грунт (p=1800)", "Soil (p=1800)"},
    {"Глина (p=1500)", "Loam (p=1500)"},
    {"Глина (p=1800)", "Loam (p=1800)"},
    {"Граншлаг", "Slag"},
    {"Пемза", "Pumice"},
    {"Отсев", "Sifting"},
    {"Зола", "Ash"},
    {"Щебень (3-10)", "Breakstone (3-10)"},
    {"Щебень (5-20)", "Breakstone (5-20)"},
};

// recordIndex adds up these same counts, so a list of another length would no longer line up with
// the coefficient records.
static_assert(std::ssize(WoodNames) == MaterialCountInGroup[0]);
static_assert(std::ssize(ConcreteNames) == MaterialCountInGroup[1]);
static_assert(std::ssize(BrickNames) == MaterialCountInGroup[2]);
static_assert(std::ssize(BulkNames) == MaterialCountInGroup[3]);

} // namespace

const TextPair MaterialHeading{"Материал", "Material"};
const TextPair AuxMaterialHeading{"Доп. материал", "Aux. material"};
const TextPair NewMaterialPrefix{"Материал-", "Material-"};
const TextPair NewProcessingMaterialPrefix{"Доп. материал-", "Aux. material-"};

std::span<const TextPair> builtInMaterialNames(quint8 group)
{
    switch (group) {
    case 0: return WoodNames;
    case 1: return ConcreteNames;
    case 2: return BrickNames;
    case 3: return BulkNames;
    // An empty span sends materialName on to the names table.
    default: return {};
    }
}

QString sensorTypeName(quint8 sensorType, quint8 lang)
{
    return SensorTypeNames[sensorType < SensorTypeCount ? sensorType : 0][lang];
}

QString materialName(const MaterialNamesTableData &names, quint8 group, quint8 material, quint8 lang)
{
    const std::span<const TextPair> builtIn = builtInMaterialNames(group);
    // An index past the list reads as its first entry: group 2, material 7 gives "Ceramic brick".
    if (!builtIn.empty())
        return builtIn[material < builtIn.size() ? material : 0][lang];

    // Group and index are both brought into range before entry() uses them, which keeps the field
    // inside the table: the last entry is 20 + 19 = 39, and its English field starts at byte 39 *
    // 40 + 20 = 1580 of 1600.
    const quint8 newGroup = group == NewProcessingGroup ? NewProcessingGroup : NewGroup;
    const quint8 index = material < NewMaterialsPerGroup ? material : 0;
    const char *field = names.nameField(MaterialNamesTableData::entry(newGroup, index), lang);
    const quint8 length = quint8(field[0]);
    if (length >= 1 && length < NameFieldSize)
        return nameFieldToText(field);

    // Numbers start at 1 and have two digits: group 5, material 3 with no stored name reads "Aux.
    // material-04" in English.
    const TextPair &prefix = newGroup == NewGroup ? NewMaterialPrefix : NewProcessingMaterialPrefix;
    return prefix[lang] + QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString nameFieldToText(const char *field20)
{
    // The length is read as unsigned so that a byte of 0xFF becomes 255 and is refused; as a
    // signed char it would be -1 and pass both tests below.
    const quint8 length = quint8(field20[0]);
    if (length == 0 || length >= NameFieldSize)
        return {};
    return cp1251::decode(QByteArrayView(field20 + 1, length));
}

void textToNameField(const QString &text, char *field20)
{
    const QByteArray bytes = cp1251::encode(text);
    // The limit applies to the encoded bytes: 25 of them are cut to n = 19, which fills the field
    // exactly, with no terminator.
    const qsizetype n = std::min<qsizetype>(bytes.size(), NameFieldSize - 1);
    field20[0] = char(n);
    std::memcpy(field20 + 1, bytes.constData(), size_t(n));
}
