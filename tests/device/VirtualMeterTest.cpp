/*
 * Sends requests to a virtual meter and checks the result, the bytes delivered, the log lines and
 * what the view was shown. A case first puts the meter's files and ini settings in its rig, then
 * makes the request and reads the rig's records after it returns. Where a fault must come or go in
 * the middle of a request, a log hook rewrites the ini when a chosen line appears. Two cases do
 * without the rig's request call: one sets two events before starting the worker, the other calls
 * the USB object directly.
 */
#include "MeterRig.h"
#include "support/DeviceRig.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/device/DeviceMessages.h"
#include "core/device/LibUSB.h"
#include "core/device/ScreenArea.h"
#include "core/device/USBState.h"
#include "core/lang/LangIndex.h"
#include "core/materials/MaterialTables.h"
#include "core/records/MeterRecord.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The device link driven through the virtual meter library, loaded by path as the program loads the
// real libusb 0.1. The meter's state folder sets what it holds and how it misbehaves.

namespace {

QString written(int length, const char *excerpt)
{
    return QStringLiteral("LibUsb WriteData(), %1 byte(s), OK (%2)").arg(length).arg(QLatin1String(excerpt));
}

// The excerpt holds at most the first four bytes whatever the length: an 8-byte reply is matched
// by 1E 00 00 00 and a 22-byte record by 01 00 00 00.
QString readOk(int length, const QString &excerpt)
{
    return QStringLiteral("LibUsb ReadData(), %1 byte(s), OK (%2)").arg(length).arg(excerpt);
}

} // namespace

TEST(VirtualMeter, ArchiveReadFromSearchToClose)
{
    MeterRig rig;
    const QByteArray records = archive(30);
    const QByteArray names = pattern(1600, 1);
    rig.put(QStringLiteral("archive.bin"), records);
    rig.put(QStringLiteral("names.bin"), names);

    EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Completed);

    EXPECT_EQ(rig.intake, records);
    EXPECT_EQ(QByteArray(rig.tables.names.bytes.data(), 1600), names);
    const QStringList log = rig.log();
    // Other lines may stand between these. In the command pairs the second byte is the complement
    // of the first, so 06 goes with F9 and their sum is FF. Lengths come low byte first: 40 06 is
    // 0x0640, the 1600 bytes of names. In 01 16 1E 00, 0x16 is the record size of 22 and 0x1E the
    // 30 records.
    const QStringList expectedInOrder = {
        QStringLiteral("Library initialized!"),
        QStringLiteral("Find buses and devices..."),
        QStringLiteral("Buses and devices found!"),
        QStringLiteral("Device search..."),
        QStringLiteral("Device found!"),
        written(2, "01 FE"),
        written(2, "02 FD"),
        readOk(4, QStringLiteral("04 00 00 00")),
        readOk(4, QStringLiteral("01 16 1E 00")),
        written(2, "06 F9"),
        readOk(4, QStringLiteral("40 06 00 00")),
        written(2, "03 FC"),
        readOk(8, QStringLiteral("1E 00 00 00")),
        QStringLiteral("Device closed! (DeviceHandle=NULL)"),
    };
    // Each search starts at the line found last, not after it, so two equal neighbours in the
    // expected list would both match one log line. No two neighbours are equal now; keep it so
    // when adding lines.
    qsizetype at = 0;
    for (const QString &line : expectedInOrder) {
        at = log.indexOf(line, at);
        EXPECT_GE(at, 0) << line.toStdString();
        // A negative start makes indexOf count from the end of the log, so going on after a miss
        // would report later lines as missing too.
        if (at < 0)
            break;
    }
    EXPECT_EQ(rig.logCount(QStringLiteral("LibUsb ReadData(), 22 byte(s), OK (01 00 00 00)")), 1);
    EXPECT_EQ(rig.view.links.last(), QStringLiteral("gray"));
    EXPECT_FALSE(rig.view.progressVisible);
}

TEST(VirtualMeter, ArchiveLimitsAndTheEmptyArchive)
{
    {
        MeterRig rig;
        // 2500 records are the most the program accepts: 55000 bytes must arrive in full.
        rig.put(QStringLiteral("archive.bin"), archive(2500));
        EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Completed);
        EXPECT_EQ(rig.intake.size(), 2500 * 22);
    }
    {
        // Three records are stored while the header claims 2501, one over the limit, so the
        // refusal rests on the header's count. The specific reason is shown before the general
        // one, and no record reaches the intake.
        MeterRig rig("HeaderCount=2501\r\n");
        rig.put(QStringLiteral("archive.bin"), archive(3));
        EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Failed);
        EXPECT_EQ(rig.view.statuses,
                  (QStringList{QStringLiteral("Количество записей превышает размер архива"),
                               QStringLiteral("Чтение из прибора невозможно (возможно, устаревшая версия "
                                              "программы связи)")}));
        EXPECT_TRUE(rig.intake.isEmpty());
    }
    {
        MeterRig rig;
        rig.put(QStringLiteral("archive.bin"), {});
        EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Completed);
        // An empty archive is a success: the summary step still comes once, although no record was
        // delivered.
        EXPECT_EQ(rig.view.steps.count(QStringLiteral("summary")), 1);
        EXPECT_TRUE(rig.intake.isEmpty());
        EXPECT_EQ(rig.view.link, QColor(128, 128, 128));
        EXPECT_EQ(rig.log().last(), QStringLiteral("--------------"));
        // 06 F9 asks for the names in a filled archive's read; with no records it is not sent.
        EXPECT_EQ(rig.logCount(written(2, "06 F9")), 0);
    }
}

TEST(VirtualMeter, MaterialTablesTravelBothWays)
{
    MeterRig rig;
    const QByteArray coefs = pattern(1360, 4);
    rig.put(QStringLiteral("coef2.bin"), coefs);
    // The sensor type selects the table: 2 reads coef2.bin and travels as the third byte of the
    // command, 08 F7 02.
    rig.tables.coefSensorType = 2;
    EXPECT_EQ(rig.request(DeviceRequest::MaterialsCoefRd), RequestResult::Completed);
    EXPECT_EQ(QByteArray(rig.tables.coefs.bytes.data(), 1360), coefs);
    EXPECT_EQ(rig.logCount(written(3, "08 F7 02")), 1);

    // A different pattern from the one stored before, so the file can match only if the write
    // replaced it.
    const QByteArray newCoefs = pattern(1360, 9);
    memcpy(rig.tables.coefs.bytes.data(), newCoefs.constData(), 1360);
    EXPECT_EQ(rig.request(DeviceRequest::MaterialsCoefWr), RequestResult::Completed);
    EXPECT_EQ(rig.get(rig.meter.filePath(QStringLiteral("coef2.bin"))), newCoefs);
    EXPECT_EQ(rig.logCount(written(7, "09 F6 02 50")), 1) << "a 7-byte write shows its first four bytes";
    const QStringList log = rig.log();
    const qsizetype start = log.indexOf(written(7, "09 F6 02 50"));
    // 1360 bytes go out as 85 chunks of 16. Writes and acknowledgements alternate after the
    // command line, so chunk i is logged at start + 1 + 2i and its reply at start + 2 + 2i. Any
    // extra log line in between would shift them all.
    for (int i = 0; i < 85; ++i) {
        EXPECT_TRUE(
            log.value(start + 1 + 2 * i).startsWith(QStringLiteral("LibUsb WriteData(), 16 byte(s), OK")));
        // The reply is the chunk's index from 0, as two upper-case hex digits: chunk 10 answers 0A
        // and the last one, 84, answers 54.
        EXPECT_EQ(log.value(start + 2 + 2 * i),
                  readOk(1, QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')).toUpper()));
    }

    const QByteArray names = pattern(1600, 6);
    memcpy(rig.tables.names.bytes.data(), names.constData(), 1600);
    EXPECT_EQ(rig.request(DeviceRequest::MaterialsNamesWr), RequestResult::Completed);
    EXPECT_EQ(rig.get(rig.meter.filePath(QStringLiteral("names.bin"))), names);
    // Cleared so that the names compared below must come from the meter and not from the copy just
    // written.
    rig.tables = {};
    EXPECT_EQ(rig.request(DeviceRequest::MaterialsNamesRd), RequestResult::Completed);
    EXPECT_EQ(QByteArray(rig.tables.names.bytes.data(), 1600), names);
}

TEST(VirtualMeter, NamesFaultsShowTheFailedStep)
{
    struct Case
    {
        const char *name;
        QByteArray ini;
        DeviceRequest request;
        bool unplugAfter20Names;
        QString text;
    };
    // The messages count names from 1 while the acknowledgements count from 0. The 20th name is
    // acknowledged with 0x13 (19), so a meter unplugged at that line fails on sending name 21.
    const Case cases[] = {
        {"length 1599", "[Faults]\r\nNamesLength=1599\r\n", DeviceRequest::MaterialsNamesRd, false,
         QStringLiteral("Ошибка чтения имен материалов (не совпала длина)")},
        {"21st acknowledgement wrong", "[Faults]\r\nWrongNameAck=21\r\n", DeviceRequest::MaterialsNamesWr,
         false, QStringLiteral("Ошибка записи имен материалов (прием подтверждения имени №21)")},
        {"21st chunk cannot be sent",
         {},
         DeviceRequest::MaterialsNamesWr,
         true,
         QStringLiteral("Ошибка записи имен материалов (передача имени №21)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MeterRig rig(c.ini);
        if (c.unplugAfter20Names) {
            // Unplugged right after the 20th acknowledgement (0x13).
            rig.onLog([&](const QString &line) {
                if (line == readOk(1, QStringLiteral("13")))
                    rig.setIni("Connected=N\r\n");
            });
        }
        EXPECT_EQ(rig.request(c.request), RequestResult::Failed);
        // The first status must be the specific error. With no status at all, value(0) gives an
        // empty string and the check fails without reading past the list.
        EXPECT_EQ(rig.view.statuses.value(0), c.text);
        EXPECT_EQ(rig.view.link, QColor(255, 0, 0));
        EXPECT_FALSE(rig.view.progressVisible);
        rig.onLog({});
    }
}

TEST(VirtualMeter, ScreenRepliesInOneTransferOrIn320)
{
    for (const int size : {1024, 153600}) {
        SCOPED_TRACE(size);
        MeterRig rig;
        const QByteArray image = pattern(size, 2);
        rig.put(QStringLiteral("screen.bin"), image);
        auto area = std::make_unique<ScreenArea>();
        rig.worker->setScreenArea(area.get());
        EXPECT_EQ(rig.request(DeviceRequest::ScreenRd), RequestResult::Completed);
        EXPECT_EQ(area->ScreenLength, quint32(size));
        EXPECT_EQ(QByteArray(area->ScreenBuffer.data(), size), image);
        // The small image comes in one read of 1024 bytes, the large one in 153600 / 480 = 320
        // reads. Counting log lines of just that length leaves out the shorter replies around the
        // image.
        const int chunk = size == 1024 ? 1024 : 480;
        EXPECT_EQ(
            int(rig.log().filter(QStringLiteral("LibUsb ReadData(), %1 byte(s), OK").arg(chunk)).size()),
            size / chunk);
    }
}

TEST(VirtualMeter, EepromDumpLandsInTheFile)
{
    // 4096 bytes in blocks of 256 make 16 blocks. The last progress value fits 15 blocks done out
    // of 16: 93.75 percent, rounded to 94.
    MeterRig rig("EepromBlockSize=256\r\n");
    const QByteArray eeprom = pattern(4096, 8);
    rig.put(QStringLiteral("eeprom.bin"), eeprom);
    EXPECT_EQ(rig.request(DeviceRequest::EEPROMRd), RequestResult::Completed);
    // The dump is looked for in the program's folder; the source file lies in the meter's.
    EXPECT_EQ(rig.get(rig.program.filePath(QStringLiteral("EEPROM.bin"))), eeprom);
    EXPECT_EQ(rig.view.progress.first(), 0);
    EXPECT_EQ(rig.view.progress.last(), 94);
}

// Each search that misses says so in the interface language, and the search goes on until the meter
// is plugged in.
TEST(VirtualMeter, AnUnpluggedMeterIsSearchedUntilItIsPluggedIn)
{
    struct Case
    {
        quint8 lang;
        const char *notConnected;
    };
    const Case cases[] = {
        {LangRussian,
         "Прибор не подключен к шине USB или выключен. Включите прибор, подключите его к шине USB "
         "и перезапустите программу."},
        {LangEnglish, "The meter is not connected to USB or is switched off. Switch the meter on, connect it "
                      "to USB and restart the program."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.lang));
        MeterRig rig("Connected=N\r\n");
        rig.texts.setLanguage(c.lang);
        rig.put(QStringLiteral("coef0.bin"), pattern(1360, 3));
        int misses = 0;
        rig.onLog([&](const QString &line) {
            // The line is compared first, so other log lines do not raise the count. The third
            // miss plugs the meter in and the fourth search finds it, hence the three of each
            // message and of yellow below.
            if (line == QStringLiteral("Device NOT found!") && ++misses == 3)
                rig.setIni("Connected=Y\r\n");
        });
        EXPECT_EQ(rig.request(DeviceRequest::MaterialsCoefRd), RequestResult::Completed);
        EXPECT_EQ(rig.view.statuses.count(QString::fromUtf8(c.notConnected)), 3);
        EXPECT_EQ(rig.view.statuses.count(deviceMessageText(DeviceMessage::CheckConnection, c.lang)), 3);
        EXPECT_EQ(rig.view.links.count(QStringLiteral("yellow")), 3);
        // The counter is declared after the rig and destroyed before it, so the hook is taken off
        // before the rig's teardown can log into it.
        rig.onLog({});
    }
}

// Without access rights the meter is listed but cannot be opened: it counts as not found, the status
// line says why, and once it can be opened the read goes ahead.
TEST(VirtualMeter, AMeterThatCannotBeOpenedIsNotFoundAndSaysWhy)
{
    MeterRig rig("[Faults]\r\nOpenDenied=Y\r\n");
    rig.put(QStringLiteral("archive.bin"), archive(3));
    int denied = 0;
    rig.onLog([&](const QString &line) {
        // The second refusal clears the fault, so the same request goes on to read the archive at
        // the next attempt.
        if (line == QStringLiteral("Device NOT opened!") && ++denied == 2)
            rig.setIni({});
    });
    EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Completed);
    rig.onLog({});
    EXPECT_EQ(denied, 2);
    EXPECT_EQ(rig.intake.size(), 3 * 22);
    const QStringList why = rig.view.statuses.filter(QStringLiteral("нет прав доступа"));
    // Asserted rather than expected, because front() below needs a list that is not empty.
    ASSERT_EQ(why.size(), 2);
    EXPECT_TRUE(why.front().contains(QStringLiteral("udev")));
}

TEST(VirtualMeter, RequestsTogetherAreServedLowestIndexFirst)
{
    MeterRig rig;
    auto area = std::make_unique<ScreenArea>();
    rig.worker->setScreenArea(area.get());
    // Both events are set before the worker starts, and the names first, so serving the screen
    // first cannot come from the order of setting.
    rig.events.request(DeviceRequest::MaterialsNamesRd).set();
    rig.events.request(DeviceRequest::ScreenRd).set();
    rig.worker->start();
    DeviceRig waiter; // only for its requester-style wait
    ASSERT_TRUE(waiter.waitFor(rig.events.completion(DeviceRequest::ScreenRd)));
    ASSERT_TRUE(waiter.waitFor(rig.events.completion(DeviceRequest::MaterialsNamesRd)));
    const QStringList log = rig.log();
    // 05 FA opens the screen request and 06 F9 the names request.
    EXPECT_LT(log.indexOf(written(2, "05 FA")), log.indexOf(written(2, "06 F9")));
}

TEST(VirtualMeter, AFailureTurnsTheLinkRedAndTheNextRequestIsServed)
{
    // 5 is the first byte of the screen command, 05 FA. The names request that follows sends 06
    // F9.
    MeterRig rig("[Faults]\r\nFailCommand=5\r\n");
    auto area = std::make_unique<ScreenArea>();
    rig.worker->setScreenArea(area.get());
    EXPECT_EQ(rig.request(DeviceRequest::ScreenRd), RequestResult::Failed);
    EXPECT_EQ(rig.view.link, QColor(255, 0, 0));
    EXPECT_FALSE(rig.view.progressVisible);
    EXPECT_GE(rig.logCount(QStringLiteral("LibUsb ReadData(), 4 byte(s), ERROR LibUsb: Тайм-аут")), 1);

    // The rig and its worker are kept, so the second request shows that the worker outlived the
    // failure and that the link goes back from red to gray.
    rig.setIni({});
    EXPECT_EQ(rig.request(DeviceRequest::MaterialsNamesRd), RequestResult::Completed);
    EXPECT_EQ(rig.view.link, QColor(128, 128, 128));
}

TEST(VirtualMeter, ClosingDuringAnArchiveReadEndsTheRead)
{
    MeterRig rig("LatencyMs=2\r\n");
    rig.put(QStringLiteral("archive.bin"), archive(2500));
    // Closed once a hundred records are in; all of them take over five seconds. How long the end takes
    // is the close sequence's business: here it is waited for as long as a loaded machine needs.
    bool stopped = false;
    bool closing = false; // the worker's own: the hook runs on the worker thread, as the intake does
    rig.onLog([&](const QString &) {
        // A hundred records are 2200 bytes. The flag is checked first so that the log lines after
        // that point do not queue a second stop.
        if (closing || rig.intake.size() < 100 * 22)
            return;
        closing = true;
        // Queued to the application's thread, because stop() waits for the worker to end and this
        // hook runs on the worker itself. It can run during the request only because the waiting
        // side keeps processing events.
        QMetaObject::invokeMethod(
            qApp, [&] { stopped = rig.worker->stop(ConditionWaitMs); }, Qt::QueuedConnection);
    });
    const RequestResult result = rig.request(DeviceRequest::DataRd);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(result, RequestResult::Failed);
    EXPECT_LT(rig.intake.size(), 2500 * 22);
    EXPECT_EQ(rig.log().last(), QStringLiteral("============================="));
}

TEST(VirtualMeter, ASecondSearchOnAnUnchangedBusKeepsTheHandle)
{
    MeterRig rig;
    QStringList log;
    rig.usb.setLog([&](const QString &line) { log << line; });
    ASSERT_EQ(rig.usb.initialize(), 0);
    // Asserted, since the second search proves nothing unless the first one left an open handle.
    ASSERT_EQ(rig.usb.findDevice(), 0);
    log.clear();
    EXPECT_EQ(rig.usb.findDevice(), 0);
    // The list ends at the search line: a fresh opening would have added "Device found!", as in
    // the archive read.
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("Find buses and devices..."),
                           QStringLiteral("Buses and devices found!"), QStringLiteral("Device search...")}));
    rig.usb.close();
}
