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
        const std::unique_ptr<MeterFront> front = makeFront(dir.path());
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
    const std::unique_ptr<MeterFront> front = makeFront(dir.path());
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

// The transfer faults cut the meter at one exact transfer, counted from the opening of the device.
TEST(VirtualLibusb, TransferFaultsCutTheMeterAtTheirTransfer)
{
    QTemporaryDir dir;
    writeIni(dir, "TimeoutMs=20\r\n[Faults]\r\nUnplugAtTransfer=3\r\n");
    const std::unique_ptr<MeterFront> front = makeFront(dir.path());
    WireClient meter(front->libraryPath());
    ASSERT_TRUE(meter.open());
    EXPECT_EQ(meter.command(1), 2);
    EXPECT_EQ(meter.receive(4).result, 4);
    EXPECT_EQ(meter.receive(1).result, -ENODEV);
    EXPECT_FALSE(meter.meterListed()) << "pulled out until the key goes";
    writeIni(dir, "TimeoutMs=20\r\n");
    ASSERT_TRUE(meter.open());
    EXPECT_EQ(meter.command(1), 2);
    EXPECT_GT(meter.receiveLength(), 0);

    // Past its count when it comes, the key strikes at once.
    writeIni(dir, "TimeoutMs=20\r\n[Faults]\r\nUnplugAtTransfer=1\r\n");
    EXPECT_EQ(meter.command(1), -ENODEV);
    writeIni(dir, "TimeoutMs=20\r\n[Faults]\r\nSilentFromTransfer=2\r\n");
    ASSERT_TRUE(meter.open());
    EXPECT_EQ(meter.command(1), 2);
    EXPECT_EQ(meter.receive(4).result, -ETIMEDOUT);
    EXPECT_EQ(meter.command(6), -ETIMEDOUT);
    EXPECT_EQ(meter.receive(4).result, -ETIMEDOUT) << "the command sent into the silence never arrived";
    EXPECT_EQ(meter.searchBus(), 0) << "a silent meter stays on the bus";
    writeIni(dir, "TimeoutMs=20\r\n");
    EXPECT_EQ(meter.command(6), 2);
    EXPECT_EQ(meter.receiveLength(), 1600);
}
