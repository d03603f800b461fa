/*
 * These tests pin down the 22-byte record of a moisture meter: where its fields sit, the check
 * word over its first 20 bytes, and how calibration records, empty slots and equal records are
 * told apart. They then follow a record into a MeasurementW, which keeps it unchanged and adds the
 * material's name in Russian and English, each in a field of 20 bytes. The helpers build known
 * bytes and valid sample records, so a test changes only the part it is about.
 */
#include "core/records/MeterRecord.h"
#include "core/lang/LangIndex.h"
#include "core/materials/MaterialTables.h"
#include "core/materials/MeterModel.h"
#include "support/TestRecord.h"

#include <gtest/gtest.h>

namespace {

// Calls byteAt with 0 to 19 and keeps the low byte of each result. A plain function pointer takes
// only lambdas without captures.
QByteArray bytes20(int (*byteAt)(int))
{
    QByteArray b;
    for (int i = 0; i < 20; ++i)
        b.append(char(byteAt(i)));
    return b;
}

// Apart from group and material everything is fixed, so two calls with the same arguments give
// records equal byte for byte. The identity test relies on this.
MeterRecord sample(quint8 group, quint8 material)
{
    return TestRecord(42).date(24, 6, 15).group(group).material(material).value(123).record();
}

// The user materials' names that a read received: none.
struct RecordFixture : ::testing::Test
{
    MaterialNamesTableData names;
};

} // namespace

TEST(RecordCheck, KnownWords)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        quint16 check;
    };
    // Twenty zero bytes give 0xC5A4 rather than 0, so a blank record with a zero check word does
    // not match.
    const Case cases[] = {
        {"zeros", bytes20([](int) { return 0; }), 0xC5A4},
        {"counting", bytes20([](int i) { return i; }), 0x971F},
        {"ones", bytes20([](int) { return 0xFF; }), 0x1819},
    };
    for (const Case &c : cases)
        EXPECT_EQ(recordCheck(c.bytes.constData()), c.check) << c.name;
}

TEST(MeterRecordLayout, FieldsSitAtTheMetersOffsets)
{
    // The bytes not set below stay zero, so a field read from the wrong offset gives a wrong
    // value.
    QByteArray raw(22, '\0');
    // The lowest byte comes first: 78 56 34 12 is read as 0x12345678.
    raw[0] = 0x78;
    raw[1] = 0x56;
    raw[2] = 0x34;
    raw[3] = 0x12;
    raw[9] = 24;
    // This is the material group. The value 6 is what makes the record a calibration record in the
    // last check.
    raw[11] = 6;
    raw[14] = char(0xFF);
    raw[15] = char(0xFF);
    // FF FF is 65535 without a sign and -1 with one.
    raw[16] = 0x02;
    raw[18] = 0x01;
    // The second auxiliary reading lies before the first, at 16 and 18. The different values 2 and
    // 1 would show a swap.
    raw[20] = char(0xCD);
    raw[21] = char(0xAB);
    const MeterRecord r = meterRecordFromBytes(raw.constData());
    EXPECT_EQ(r.Number, 0x12345678u);
    EXPECT_EQ(r.Year, 24);
    EXPECT_EQ(r.Value, -1); // signed: -0.1 %
    EXPECT_EQ(r.AuxReading2, 2);
    EXPECT_EQ(r.AuxReading1, 1);
    EXPECT_EQ(r.Check, 0xABCD);
    EXPECT_TRUE(isCalibrationRecord(r));
}

TEST(MeterRecordKind, GroupSixIsCalibrationWhateverElseItHolds)
{
    struct Case
    {
        quint8 group;
        bool calibration;
    };
    for (const Case c : {Case{0, false}, Case{5, false}, Case{6, true}, Case{7, false}, Case{255, false}}) {
        MeterRecord r;
        // Fills the other fields with non-zero bytes, so only the group can decide the result.
        std::memset(&r, 0xA5, sizeof r);
        r.MaterialGroup = c.group;
        EXPECT_EQ(isCalibrationRecord(r), c.calibration) << int(c.group);
    }
}

TEST(MeterRecordIdentity, AllTwentyTwoBytesCountAndNothingElse)
{
    const MeterRecord a = sample(0, 3);
    MeterRecord checkOnly = a;
    // Flips one bit of the check word and leaves the 20 bytes it covers alone, so the two no
    // longer agree.
    checkOnly.Check ^= 1;
    MeterRecord number = a;
    number.Number += 1;

    EXPECT_TRUE(sameRecord(a, sample(0, 3)));
    EXPECT_FALSE(sameRecord(a, checkOnly)); // a different record by identity...
    EXPECT_FALSE(isValidRecord(checkOnly)); // ...that can never be stored
    EXPECT_FALSE(sameRecord(a, number));
    EXPECT_TRUE(isValidRecord(a));

    MeasurementW x = completeMoistureRecord(a, MaterialNamesTableData());
    MeasurementW y = x;
    // The name lies outside the 22 bytes of the record, so changing it does not make a different
    // record.
    y.MaterialNameEn[0] = 'Z';
    EXPECT_TRUE(sameRecord(x.Record, y.Record));
}

TEST(MeterRecordSlots, EmptySlotNumbers)
{
    // A slot is empty when its number has all bits clear or all bits set.
    for (quint32 n : {0u, 0xFFFFFFFFu})
        EXPECT_TRUE(isEmptySlot(MeterRecord{n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(isEmptySlot(sample(0, 0)));
}

TEST_F(RecordFixture, CompletingAMoistureRecordStoresBothNames)
{
    const MeterRecord r = sample(1, 11); // concrete, "Раствор" / "Mortar"
    const MeasurementW m = completeMoistureRecord(r, names);
    EXPECT_EQ(std::memcmp(&m.Record, &r, 22), 0);
    EXPECT_EQ(storedMaterialName(m, LangRussian), QStringLiteral("Раствор"));
    EXPECT_EQ(storedMaterialName(m, LangEnglish), QStringLiteral("Mortar"));
    // "Mortar" fills positions 0 to 5, so position 6 is the first byte of padding.
    EXPECT_EQ(m.MaterialNameEn[6], '\0'); // zero-padded

    // A user material is named from the names given, or numbered where they hold none.
    textToNameField(QStringLiteral("Гипс"),
                    names.nameField(MaterialNamesTableData::entry(5, 2), LangRussian));
    // Only the Russian name was given, so the English one falls back to a numbered name. Materials
    // count from 0, which makes material 2 number 03.
    const MeasurementW user = completeMoistureRecord(sample(5, 2), names);
    EXPECT_EQ(storedMaterialName(user, LangRussian), QStringLiteral("Гипс"));
    EXPECT_EQ(storedMaterialName(user, LangEnglish), QStringLiteral("Aux. material-03"));
}

TEST(StoredName, ReadsAtMostTwentyBytesUpToTheFirstZero)
{
    struct Case
    {
        const char *name;
        QByteArray field;
        QString text;
    };
    // A name may use all 20 bytes and then has no closing zero, so a reader has to stop at the
    // length as well as at a zero.
    const Case cases[] = {
        {"empty", QByteArray(20, '\0'), QString()},
        {"nineteen", QByteArray(19, 'w') + '\0', QString(19, QLatin1Char('w'))},
        {"twenty, no terminator", QByteArray(20, 'w'), QString(20, QLatin1Char('w'))},
        {"cp1251", QByteArray("\xC4\xF3\xE1") + QByteArray(17, '\0'), QStringLiteral("Дуб")},
    };
    for (const Case &c : cases) {
        MeasurementW m{};
        std::memcpy(m.MaterialNameRu, c.field.constData(), 20);
        std::memset(m.MaterialNameEn, 'E', 20); // the following field must not leak in
        EXPECT_EQ(storedMaterialName(m, LangRussian), c.text) << c.name;
    }
}

TEST_F(RecordFixture, LongNamesAreCutToTheirTwentyBytes)
{
    // "Бетон мелкозернистый" is exactly 20 bytes; "Porous concrete, p=400" is 22.
    const MeasurementW m = completeMoistureRecord(sample(1, 10), names);
    // The last byte is part of the name, so this field has no terminator.
    EXPECT_NE(m.MaterialNameRu[19], '\0');
    EXPECT_EQ(storedMaterialName(m, LangRussian), QStringLiteral("Бетон мелкозернистый"));
    // The two bytes over the limit are the last "00" of "p=400".
    EXPECT_EQ(storedMaterialName(completeMoistureRecord(sample(1, 6), names), LangEnglish),
              QStringLiteral("Porous concrete, p=4"));
}
