/*
 * Checks moisture statistics from stored records through to finished output. moistureStatistics
 * groups the records by material and sensor type, and the table, text and JSON functions then
 * format those entries. The first test compares the entries themselves, which stay in the units of
 * the record value; the second checks that output divides them by ten, so a stored -5 appears as
 * -0.5.
 */
#include "support/StoredRecords.h"
#include "support/TestRecord.h"

#include "core/analysis/MoistureStats.h"
#include "core/lang/LangIndex.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

constexpr char OakRu[] = "\xc4\xf3\xe1";

// The names are passed on in the opposite order, Russian first, so swapping either parameter list
// alone would mix up the languages.
MeasurementW reading(qint16 value, quint8 sensor, quint8 day, const char *en = BirchEn,
                     const char *ru = BirchRu)
{
    // The counter runs on across calls and tests, so no two records built here share a number.
    static quint32 number = 0;
    return storedMoisture(TestRecord(++number).date(20, 8, day).sensor(sensor).value(value).record(), ru, en);
}

} // namespace

TEST(MoistureStats, Cases)
{
    const struct
    {
        const char *name;
        std::vector<MeasurementW> records;
        // Entries are expected sorted by material, then sensor type, whatever the input order. The
        // deviation divides by count minus one: -20 and 40 have mean 10, squares 900 + 900 = 1800,
        // divided by 1, hence the square root of 1800. With one record that divisor would be 0, so
        // the deviation is left empty.
        std::vector<MoistureStats> want;
    } cases[] = {
        {"one record has no deviation",
         {reading(125, 0, 5)},
         {{"Birch", 0, 1, 125, 125, 125.0, {}, {2020, 8, 5}, {2020, 8, 5}}}},
        {"equal values deviate by exactly 0",
         {reading(80, 1, 7), reading(80, 1, 5), reading(80, 1, 6)},
         {{"Birch", 1, 3, 80, 80, 80.0, 0.0, {2020, 8, 5}, {2020, 8, 7}}}},
        {"a material in two sensor types is two entries",
         {reading(100, 2, 5), reading(-20, 0, 9), reading(120, 2, 6), reading(40, 0, 1)},
         {{"Birch", 0, 2, -20, 40, 10.0, std::sqrt(1800.0), {2020, 8, 1}, {2020, 8, 9}},
          {"Birch", 2, 2, 100, 120, 110.0, std::sqrt(200.0), {2020, 8, 5}, {2020, 8, 6}}}},
        {"materials by name",
         {reading(50, 0, 5, "Pine"), reading(60, 0, 5, "Oak", OakRu)},
         {{"Oak", 0, 1, 60, 60, 60.0, {}, {2020, 8, 5}, {2020, 8, 5}},
          {"Pine", 0, 1, 50, 50, 50.0, {}, {2020, 8, 5}, {2020, 8, 5}}}},
        {"a day that does not exist gives no date",
         {reading(10, 0, 32)},
         {{"Birch", 0, 1, 10, 10, 10.0, {}, {}, {}}}},
        {"no records", {}, {}},
    };
    for (const auto &c : cases) {
        const std::vector<MoistureStats> got = moistureStatistics(c.records, LangEnglish);
        // A size mismatch must end the test here, because the loop below indexes both vectors.
        ASSERT_EQ(got.size(), c.want.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].material, c.want[i].material) << c.name;
            EXPECT_EQ(got[i].sensorType, c.want[i].sensorType) << c.name;
            EXPECT_EQ(got[i].count, c.want[i].count) << c.name;
            EXPECT_EQ(got[i].min, c.want[i].min) << c.name;
            EXPECT_EQ(got[i].max, c.want[i].max) << c.name;
            EXPECT_DOUBLE_EQ(got[i].mean, c.want[i].mean) << c.name;
            // Both sides must agree on having a deviation before either optional is dereferenced.
            ASSERT_EQ(got[i].stddev.has_value(), c.want[i].stddev.has_value()) << c.name;
            if (got[i].stddev) {
                EXPECT_NEAR(*got[i].stddev, *c.want[i].stddev, 1e-9) << c.name;
            }
            EXPECT_EQ(got[i].first, c.want[i].first) << c.name;
            EXPECT_EQ(got[i].last, c.want[i].last) << c.name;
        }
    }
}

TEST(MoistureStats, TableTextsInBothLanguagesAndJson)
{
    // The mean of -5 and 15 is 5 and the deviation is the square root of 200, about 14.14, which
    // the table shows as 0,5 and 1,41.
    const std::vector<MoistureStats> stats =
        moistureStatistics({reading(-5, 1, 5), reading(15, 1, 6)}, LangRussian);
    const std::vector<QStringList> ru = statisticsTable(stats, LangRussian, QStringLiteral(","));
    ASSERT_EQ(ru.size(), 2u);
    EXPECT_EQ(ru[0][0], QStringLiteral("Материал"));
    EXPECT_EQ(ru[1], (QStringList{"Береза", "Планарный", "2", "-0,5", "1,5", "0,5", "1,41", "05.08.2020",
                                  "06.08.2020"}));
    const std::vector<QStringList> en = statisticsTable(stats, LangEnglish, QStringLiteral("."));
    // The material column is skipped because its name was fixed in Russian when the statistics
    // were made; the language given here affects the other columns.
    EXPECT_EQ(en[1].mid(1),
              (QStringList{"Planar", "2", "-0.5", "1.5", "0.5", "1.41", "2020.08.05", "2020.08.06"}));
    // Heading and data row each end with the separator, so two rows give two line breaks.
    EXPECT_EQ(statisticsText(en, QStringLiteral("\n")).count(u'\n'), 2);

    const QJsonObject o = statisticsJson(stats).first().toObject();
    EXPECT_EQ(o[QStringLiteral("sensorType")].toString(), QStringLiteral("Planar"));
    EXPECT_DOUBLE_EQ(o[QStringLiteral("min")].toDouble(), -0.5);
    EXPECT_EQ(o[QStringLiteral("firstDate")].toString(), QStringLiteral("2020-08-05"));
    EXPECT_TRUE(statisticsJson(moistureStatistics({reading(1, 0, 5)}, LangEnglish))
                    .first()
                    .toObject()[QStringLiteral("stddev")]
                    .isNull());
}
