#include "core/materials/DefaultCoefTables.h"

#include <gtest/gtest.h>

TEST(DefaultCoefTables, SpotValuesOfEachSensorType)
{
    struct Case
    {
        quint8 sensorType, group, number; // number counted from 1, as the editor shows it
        MaterialCoefRecord expected;
    };
    const Case cases[] = {
        {0, 0, 1, {-0.0401f, 0.00854f, 0, 0}},
        {0, 0, 15, {-0.0666f, 0.00859f, 0, 0}},
        {0, 1, 10, {-0.106f, 0.00918f, -0.000131f, 9.71e-7f}},
        {0, 1, 11, {0, 0, 0, 0}},
        {0, 2, 3, {-0.0762f, 0.00244f, 0, 0}},
        {1, 0, 2, {0.000376f, -0.00418f, 0.00178f, -5.9e-5f}},
        {1, 1, 11, {-0.0107f, 0.00429f, -5.91e-5f, 3.94e-7f}},
        {1, 3, 3, {-0.0232f, 0.00157f, 0, 0}},
        {1, 3, 4, {0, 0, 0, 0}},
        {2, 0, 1, {0, 0, 0, 0}},
        {2, 3, 11, {-0.0885f, 0.00501f, -3.1e-5f, 0}},
        {3, 1, 7, {-0.0382f, 0.0116f, -1.92e-5f, 0}},
        {3, 2, 2, {-0.13f, 0.00859f, -6.47e-5f, 0}},
        {3, 3, 13, {-0.0333f, 0.00621f, -8.21e-5f, 0}},
        {3, 3, 14, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        const MaterialCoefRecord r =
            defaultCoefTable(c.sensorType)
                .record(MaterialCoefTableData::recordIndex(c.group, quint8(c.number - 1)));
        EXPECT_EQ(r.A0, c.expected.A0) << int(c.sensorType) << "/" << int(c.group) << "/" << int(c.number);
        EXPECT_EQ(r.A1, c.expected.A1) << int(c.sensorType) << "/" << int(c.group) << "/" << int(c.number);
        EXPECT_EQ(r.A2, c.expected.A2) << int(c.sensorType) << "/" << int(c.group) << "/" << int(c.number);
        EXPECT_EQ(r.A3, c.expected.A3) << int(c.sensorType) << "/" << int(c.group) << "/" << int(c.number);
    }
}

TEST(DefaultCoefTables, NewMaterialsHaveNoDefaults)
{
    for (quint8 t = 0; t < SensorTypeCount; ++t) {
        const MaterialCoefTableData table = defaultCoefTable(t);
        for (int r = DefaultCoefRecordCount; r < CoefRecordCount; ++r) {
            const MaterialCoefRecord c = table.record(r);
            EXPECT_TRUE(c.A0 == 0 && c.A1 == 0 && c.A2 == 0 && c.A3 == 0) << int(t) << " record " << r;
        }
    }
}
