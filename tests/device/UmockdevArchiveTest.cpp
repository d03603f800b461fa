/*
 * Reads 60 records and the 1600-byte name table from a temporary meter folder through a USBThread
 * worker, then compares both byte for byte with what was stored. The folder is filled before the
 * front is made from it, and the intake is set before the worker starts.
 */
#include "support/DeviceRig.h"
#include "support/MeterFront.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/device/EventNamespace.h"
#include "core/device/LibUSB.h"
#include "core/lang/TextCatalogue.h"
#include "core/materials/MaterialTables.h"
#include "core/records/MeterRecord.h"

#include <gtest/gtest.h>

// The program's own path to the meter, through the real libusb 0.1 and the kernel's usbfs interface
// as umockdev presents it.
TEST(DeviceThroughRealLibusb, ReadsAWholeArchive)
{
    ensureApplication();
    QTemporaryDir meter;
    QByteArray records;
    for (quint32 number = 1; number <= 60; ++number) {
        // Every field but the number holds the number's low byte.
        MeterRecord fields = meterRecordFromBytes(QByteArray(22, char(number)).constData());
        // The fill would leave 01 in every byte of record 1's number, so the plain count is
        // written over it.
        fields.Number = number;
        records += TestRecord(fields).bytes();
    }
    QByteArray names(1600, 0);
    for (int i = 0; i < names.size(); ++i)
        names[i] = char('A' + i % 26);
    ASSERT_TRUE(writeFile(meter.filePath("meter.ini"), "[Meter]\r\nTimeoutMs=50\r\n"));
    ASSERT_TRUE(writeFile(meter.filePath("archive.bin"), records));
    ASSERT_TRUE(writeFile(meter.filePath("names.bin"), names));
    const std::unique_ptr<MeterFront> front = makeFront(meter.path());

    const TextCatalogue texts;
    LibUSB usb(front->libraryPath(), texts);
    EventNamespace eventSpace;
    DeviceEvents events(eventSpace);
    RecordingDeviceView view;
    // Declared before the worker, whose intake appends to it by reference, so it outlives the
    // worker.
    QByteArray received;
    USBThread worker(events, usb, view, texts, USBThreadTiming{0, 1});
    worker.setIntake([&](const MeterRecord &r, const MaterialNamesTableData &) {
        received += QByteArray(reinterpret_cast<const char *>(&r), sizeof r);
    });
    worker.start();

    EXPECT_EQ(requestAndWait(events, DeviceRequest::DataRd), RequestResult::Completed);
    EXPECT_EQ(received, records);
    MaterialTables tables;
    // The intake ignores its names argument; the names are checked through the hand-over, once the
    // request has completed.
    worker.materialHandOver().takeReceived(tables);
    EXPECT_EQ(QByteArray(tables.names.bytes.data(), 1600), names);
    EXPECT_EQ(view.links.last(), QStringLiteral("gray"));
    EXPECT_TRUE(worker.stop(5000));
}
