#pragma once

#include "support/RecordingDeviceView.h"
#include "support/TestApplication.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/device/DeviceEvents.h"
#include "core/device/EventNamespace.h"
#include "core/device/LibUSB.h"
#include "core/device/RequestAndWait.h"
#include "core/device/USBThread.h"
#include "core/lang/LangIndex.h"
#include "core/lang/TextCatalogue.h"
#include "core/materials/MaterialTables.h"
#include "core/records/MeterRecord.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>

inline QByteArray pattern(int size, int seed)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 13 + seed) & 0xFF);
    return b;
}

// count valid records numbered from 1, of every material group.
inline QByteArray archive(int count)
{
    QByteArray all;
    for (int i = 1; i <= count; ++i)
        all += TestRecord(quint32(i)).group(quint8(i % 7)).aux(0, 0).bytes();
    return all;
}

// The worker talking through the virtual meter library, loaded by path as the program loads the
// real libusb 0.1, with the meter's state folder and the lines of the USB log.
class MeterRig
{
public:
    explicit MeterRig(const QByteArray &meterIni = {}, USBThreadTiming timing = {0, 1})
        : usb(QStringLiteral(VIRTUAL_METER_LIBRARY), texts)
    {
        ensureApplication();
        setIni(meterIni);
        qputenv("HYGO_VIRTUAL_METER", meter.path().toLocal8Bit());
        usb.setLog([this](const QString &line) {
            std::function<void(const QString &)> hook;
            {
                std::lock_guard lock(m_mutex);
                m_log << line;
                hook = m_hook;
            }
            if (hook)
                hook(line);
        });
        worker = std::make_unique<USBThread>(events, usb, view, texts, timing);
        worker->setIntake([this](const MeterRecord &r, const MaterialNamesTableData &) {
            intake += QByteArray(reinterpret_cast<const char *>(&r), sizeof r);
        });
        worker->setEepromFile(program.filePath(QStringLiteral("EEPROM.bin")));
    }
    ~MeterRig() { worker->stop(5000); }

    // Short time-outs keep the drain after a failure quick.
    void setIni(const QByteArray &extra)
    {
        put(QStringLiteral("meter.ini"),
            "[Meter]\r\nTimeoutMs=" + QByteArray::number(timeoutMs) + "\r\n" + extra);
    }
    void put(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(writeFile(meter.filePath(name), bytes));
    }
    QByteArray get(const QString &path) const { return readBytes(path); }
    // Runs on the worker thread after each log line, inside the transfer that wrote it.
    void onLog(std::function<void(const QString &)> hook)
    {
        std::lock_guard lock(m_mutex);
        m_hook = std::move(hook);
    }
    QStringList log() const
    {
        std::lock_guard lock(m_mutex);
        return m_log;
    }
    int logCount(const QString &line) const { return int(log().count(line)); }
    RequestResult request(DeviceRequest r, const std::function<bool()> &cancel = {})
    {
        if (!worker->isRunning())
            worker->start();
        worker->materialHandOver().send(tables);
        const RequestResult result = requestAndWait(events, r, cancel);
        worker->materialHandOver().takeReceived(tables);
        return result;
    }

    int timeoutMs = 50; // the meter's, when it has nothing to send
    QTemporaryDir meter;
    QTemporaryDir program;
    TextCatalogue texts;
    LibUSB usb;
    EventNamespace eventSpace;
    DeviceEvents events{eventSpace};
    // The requester's material tables, handed over with each request as the device link does.
    MaterialTables tables;
    RecordingDeviceView view;
    std::unique_ptr<USBThread> worker;
    QByteArray intake;

private:
    mutable std::mutex m_mutex;
    QStringList m_log;
    std::function<void(const QString &)> m_hook;
};
