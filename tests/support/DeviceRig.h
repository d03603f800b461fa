#pragma once

#include "support/RecordingDeviceView.h"
#include "support/ScriptedTransport.h"
#include "support/TestApplication.h"
#include "support/WindowTimer.h"

#include "core/device/DeviceEvents.h"
#include "core/device/EventNamespace.h"
#include "core/device/RequestAndWait.h"
#include "core/device/USBThread.h"
#include "core/lang/TextCatalogue.h"
#include "core/materials/MaterialTables.h"
#include "core/records/MeterRecord.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// One worker with its events, a scripted meter, a recording window and the requester's material
// tables, which each request hands over to the worker and back as the device link does.
struct DeviceRig
{
    TextCatalogue texts;
    EventNamespace eventSpace;
    DeviceEvents events{eventSpace};
    MaterialTables tables;
    ScriptedTransport usb;
    RecordingDeviceView view;
    std::unique_ptr<USBThread> worker;
    QList<QByteArray> intake; // received on the worker thread, read after the completion
    QTemporaryDir folder;

    explicit DeviceRig(USBThreadTiming timing = {0, 1})
    {
        ensureApplication();
        worker = std::make_unique<USBThread>(events, usb, view, texts, timing);
        worker->setIntake([this](const MeterRecord &r, const MaterialNamesTableData &) {
            intake << QByteArray(reinterpret_cast<const char *>(&r), sizeof r);
        });
        worker->setEepromFile(eepromFile());
    }
    ~DeviceRig() { worker->stop(5000); }

    QString eepromFile() const { return folder.filePath(QStringLiteral("EEPROM.bin")); }
    void start() { worker->start(); }
    RequestResult request(DeviceRequest r, const std::function<bool()> &cancel = {})
    {
        worker->materialHandOver().send(tables);
        const RequestResult result = requestAndWait(events, r, cancel);
        worker->materialHandOver().takeReceived(tables);
        return result;
    }
    // Waits as a requester does, letting the worker's window steps run.
    bool waitFor(NamedEvent &event, int timeoutMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!event.wait(1)) {
            QCoreApplication::processEvents();
            if (t.hasExpired(timeoutMs))
                return false;
        }
        return true;
    }
};
