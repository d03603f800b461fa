#pragma once

#include "core/device/DeviceEvents.h"
#include "core/device/EventNamespace.h"
#include "core/device/LibUSB.h"
#include "core/device/MeterPresence.h"
#include "core/device/RequestAndWait.h"
#include "core/device/USBThread.h"
#include "core/materials/MaterialStore.h"

#include <memory>

class DeviceView;
class UdevMeterWatch;
struct ShellHooks;

// The main window's device link: the USB library wrapper, the named events and the worker, with
// the start-up and close steps of the main window, and the program's material tables, which each
// request hands over to the worker and back. Lives on the window thread.
class DeviceLink
{
public:
    // The worker's texts are in the interface language of `texts`.
    DeviceLink(DeviceView &view, const TextCatalogue &texts, const QString &libraryFile,
               USBThreadTiming timing = USBThreadTiming());
    // The library file that the system's libusb 0.1 is loaded from, which udev's events are about.
    static bool isSystemLibrary(const QString &libraryFile);
    ~DeviceLink();
    DeviceLink(const DeviceLink &) = delete;
    DeviceLink &operator=(const DeviceLink &) = delete;

    // Before start().
    LibUSB &usb() { return m_usb; }
    // Where the records of an archive read go, and what opens the intake for a read (USBThread::setIntake).
    void setIntake(USBThread::ArchiveIntake intake, std::function<void()> readTaken)
    {
        m_intake = std::move(intake);
        m_readTaken = std::move(readTaken);
    }
    void setEepromFile(const QString &path) { m_eepromFile = path; }
    // Before start(): how the meter's presence is watched; None unless set.
    void setPresenceWatch(PresenceWatch watch) { m_presenceWatch = watch; }
    // The watch in use once started (Auto resolved; Scan when udev could not be reached).
    PresenceWatch presenceWatch() const { return m_presenceWatch; }
    // Whether the meter is plugged in, as the watch says. While idle the link lamp shows it too: green
    // with a meter, gray without; a red lamp (a failed exchange) stays until the meter comes or goes.
    MeterPresence &presence() { return m_presence; }

    // CreateMyEvents, then the worker, created running.
    void start();
    // The close steps: the terminate event, the bounded wait, the last resort, the events.
    void signalTerminate();
    bool waitWorker(int timeoutMs);
    void killWorker();
    void closeMyEvents();
    // Fills the device steps of the main window's start-up and close sequences.
    void installHooks(ShellHooks &hooks);

    bool started() const { return m_worker != nullptr; }
    DeviceEvents &events() { return *m_events; }
    USBThread &worker() { return *m_worker; }
    // USBState: the worker's, StateInit before it has started.
    quint8 workerState() const { return m_worker ? m_worker->state() : quint8(StateInit); }
    // The material tables and the editors' flags; the window thread's alone.
    MaterialStore &materials() { return m_materials; }
    // Sends the material tables with the request, waits for it (requestAndWait) and takes back the
    // tables the worker received from the meter, also when the request did not complete.
    RequestResult request(DeviceRequest request, const std::function<bool()> &cancelRequested = {});

private:
    void startPresenceWatch();
    void showPresenceOnLink(bool afterChange);

    DeviceView &m_view;
    const TextCatalogue &m_texts;
    LibUSB m_usb;
    USBThreadTiming m_timing;
    USBThread::ArchiveIntake m_intake;
    std::function<void()> m_readTaken;
    QString m_eepromFile;
    MaterialStore m_materials;
    EventNamespace m_eventSpace;
    std::unique_ptr<DeviceEvents> m_events;
    std::unique_ptr<USBThread> m_worker;
    PresenceWatch m_presenceWatch = PresenceWatch::None;
    MeterPresence m_presence;
    std::unique_ptr<UdevMeterWatch> m_udevWatch;
};
