/*
 * Checks the arithmetic between column widths in pixels and shares of the table, where 100000
 * units make the whole, and then how shares are stored. Shares keep a layout independent of the
 * window's width; columnWidths turns them into pixels and widthSharesOf goes back.
 */
#include "core/settings/WidthShares.h"
#include "core/settings/Settings.h"
#include "core/tables/DefaultWidthShares.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

TEST(WidthShares, DefaultShares)
{
    EXPECT_EQ(defaultWidthShare(9), 11111);
    EXPECT_EQ(defaultWidthShare(5), 20000);
    // Rounded to nearest: 100000 / 7 is 14285.7.
    EXPECT_EQ(defaultWidthShare(7), 14286);
    EXPECT_EQ(usableWidth(411, 9), 400);
}

TEST(WidthShares, FractionsAreCarriedFromLeftToRight)
{
    struct Case
    {
        QList<int> shares;
        int usable;
        QList<int> widths;
    };
    // Each column takes the whole pixels of its share plus the fraction left over before it. A
    // share of 11111 in 400 is 44.444: two columns get 44, and the third reaches 45.33 and gets
    // 45.
    const Case cases[] = {
        {QList<int>(9, 11111), 400, {44, 44, 45, 44, 45, 44, 45, 44, 44}}, // 399 in all
        {QList<int>(5, 20000), 333, {66, 67, 66, 67, 67}},
        {{50000, 25000, 25000}, 10, {5, 2, 3}},
        {{50000, 50000}, 0, {0, 0}},
        {{50000, 50000}, -5, {0, 0}}, // a window narrower than its grid lines
    };
    for (const Case &c : cases) {
        const QList<int> widths = columnWidths(c.shares, c.usable);
        EXPECT_EQ(widths, c.widths) << c.usable;
        // With a negative width the columns are 0 but the exact sum is not, so the totals are
        // compared for positive widths only.
        if (c.usable > 0) {
            qint64 exact = 0;
            for (int s : c.shares)
                exact += qint64(s) * c.usable;
            EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), exact / WidthShareUnits);
        }
    }
}

TEST(WidthShares, SharesOfWidthsRoundToNearest)
{
    EXPECT_EQ(widthSharesOf({100, 300}, 400), (QList<int>{25000, 75000}));
    EXPECT_EQ(widthSharesOf({1, 2}, 3), (QList<int>{33333, 66667}));
    // A total of zero gives an empty list, as there is nothing to divide by.
    EXPECT_TRUE(widthSharesOf({1, 2}, 0).isEmpty());
}

TEST(WidthShares, StoredSharesOverrideDefaultsPerColumn)
{
    QTemporaryDir dir;
    Settings settings(dir.filePath("Hygo.ini"));
    const QList<int> defaultsW = defaultWidthShares(ProjectTable::W);
    EXPECT_EQ(std::accumulate(defaultsW.begin(), defaultsW.end(), 0), WidthShareUnits);
    EXPECT_EQ(readWidthShares(settings, "WidthStringGridW_", defaultsW), defaultsW);
    ASSERT_TRUE(settings.writeString("FormMain", "WidthStringGridGrad_1", "junk"));
    ASSERT_TRUE(settings.writeInteger("FormMain", "WidthStringGridGrad_2", 40000));
    // Keys count columns from 0. The junk in column 1 falls back to that column's default alone,
    // and the stored 40000 is used although the sum is then over 100000.
    EXPECT_EQ(readWidthShares(settings, "WidthStringGridGrad_", defaultWidthShares(ProjectTable::Grad)),
              (QList<int>{20000, 20000, 40000, 20000, 20000}));
    writeWidthShares(settings, "WidthStringGridW_", {1, 2, 3});
    EXPECT_EQ(settings.readString("FormMain", "WidthStringGridW_2"), "3");
}
