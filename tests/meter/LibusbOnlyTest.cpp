#include "WireClient.h"
#include "support/MeterFront.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

void writeIni(const QTemporaryDir &dir, const QByteArray &lines)
{
    ASSERT_TRUE(writeFile(dir.filePath("meter.ini"), "[Meter]\r\n" + lines));
}

} // namespace

// The library front does its own waiting; under umockdev the real libusb does it.
TEST(VirtualLibusb, SilenceAndLatencyTakeTheirTime)
{
    struct Case
    {
        QByteArray ini;
        bool answered;
        qint64 atLeastMs, lessThanMs;
    };
    const Case cases[] = {
        {"TimeoutMs=60\r\n", false, 60, 5000},
        {"TimeoutMs=5000\r\n", false, WireClient::ReadTimeoutMs, 5000}, // the caller's shorter time-out wins
        {"LatencyMs=150\r\n", true, 150, 5000},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        writeIni(dir, c.ini);
        const std::unique_ptr<MeterFront> front = MakeFront(dir.path());
        WireClient meter(front->libraryPath());
        ASSERT_TRUE(meter.open());
        if (c.answered)
            meter.command(1);
        QElapsedTimer clock;
        clock.start();
        const int result = meter.receive(4).result;
        EXPECT_EQ(result, c.answered ? 4 : -ETIMEDOUT) << c.ini.constData();
        const qint64 elapsed = clock.elapsed();
        EXPECT_GE(elapsed, c.atLeastMs) << c.ini.constData();
        EXPECT_LT(elapsed, c.lessThanMs) << c.ini.constData();
    }
}

// A meter unplugged and plugged in again between two searches is a changed bus, so that a program
// that reuses its handle while the bus is unchanged opens the meter anew.
TEST(VirtualLibusb, ReplugBetweenSearchesIsAChange)
{
    QTemporaryDir dir;
    writeIni(dir, "");
    const std::unique_ptr<MeterFront> front = MakeFront(dir.path());
    WireClient meter(front->libraryPath());
    ASSERT_TRUE(meter.open());
    EXPECT_EQ(meter.searchBus(), 0);

    writeIni(dir, "Connected=N\r\n");
    EXPECT_EQ(meter.command(1), -ENODEV);
    writeIni(dir, "Connected=Y\r\n");
    EXPECT_EQ(meter.command(1), -ENODEV); // the old handle stays dead
    EXPECT_GT(meter.searchBus(), 0);
    ASSERT_TRUE(meter.open());
    EXPECT_EQ(meter.command(1), 2);
    EXPECT_GT(meter.receiveLength(), 0);
}
