/*
 * Measures how long a read takes when the virtual meter is silent or slow. Each case writes its
 * own meter.ini, opens a fresh client and times a single receive against a lower and an upper
 * bound.
 */
#include "MeterFront.h"
#include "WireClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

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
        QFile ini(dir.filePath("meter.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Meter]\r\n" + c.ini);
        ini.close();
        const std::unique_ptr<MeterFront> front = MakeFront(dir.path());
        WireClient meter(front->libraryPath());
        ASSERT_TRUE(meter.open());
        // Without a command the meter has nothing to say, so the read below runs into its
        // time-out.
        if (c.answered)
            meter.command(1);
        QElapsedTimer clock;
        // The clock starts after the command is sent, so the 150 ms of latency must show up in the
        // read alone.
        clock.start();
        const int result = meter.receive(4).result;
        EXPECT_EQ(result, c.answered ? 4 : -ETIMEDOUT) << c.ini.constData();
        const qint64 elapsed = clock.elapsed();
        EXPECT_GE(elapsed, c.atLeastMs) << c.ini.constData();
        EXPECT_LT(elapsed, c.lessThanMs) << c.ini.constData();
    }
}
