#pragma once

#include "core/device/DeviceEvents.h"
#include "core/device/DeviceMessages.h"
#include "core/device/MaterialHandOver.h"
#include "core/device/MeterProtocol.h"
#include "core/device/USBState.h"
#include "core/device/WorkerThread.h"
#include "core/records/MeterRecord.h"
#include "core/shell/StepHandOver.h"

#include <QColor>
#include <QElapsedTimer>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

class DeviceView;
class TextCatalogue;
class UsbTransport;
struct ScreenArea;
struct TextPair;

struct USBThreadTiming
{
    int startDelayMs = 1000; // before the library is first loaded
    int retryPauseMs = 250;  // between library loads and between meter searches
    // The fixed pauses around the meter's commands and after a failed exchange, in percent. Tests that
    // run hundreds of exchanges with a simulated meter, which needs no pauses, shorten them.
    int meterPausePercent = 100;
};

// The device worker: waits for request events, runs the meter transactions on its own thread and
// changes the window only through short steps that the window thread runs while the worker waits.
// A request that does not complete ends with its "failed" event, so no requester waits forever. A
// request its requester gave up (RequestLedger) shows nothing more on the window; an archive read is
// then left at its next record or command, with the rest of the meter's reply dropped, another
// request at its next search for the meter.
// The transactions, window steps and the fields StatusText, RecordCount and Progress keep the
// system's names; the rest is Qt style.
class USBThread
{
public:
    // Gets the user materials' names that the read received with the records.
    using ArchiveIntake = std::function<void(const MeterRecord &record, const MaterialNamesTableData &names)>;

    // Created on the window thread, which then runs the window steps. The transport must not be
    // touched by anyone else while the worker runs. The worker's texts are in the interface language
    // of `texts` at the moment it composes them.
    USBThread(DeviceEvents &events, UsbTransport &usb, DeviceView &view, const TextCatalogue &texts,
              USBThreadTiming timing = USBThreadTiming());
    virtual ~USBThread();
    USBThread(const USBThread &) = delete;
    USBThread &operator=(const USBThread &) = delete;

    // Set before start(): where each received archive record goes, and what runs when the worker takes
    // an archive read, before any of its records (from then on the intake files them).
    void setIntake(ArchiveIntake intake, std::function<void()> readTaken = {})
    {
        m_intake = std::move(intake);
        m_readTaken = std::move(readTaken);
    }
    // Set before start(): while idle, the worker looks at the bus every intervalMs (listing devices
    // only) and has the window thread run report when the meter has come or gone, and once at first.
    void setPresenceScan(int intervalMs, std::function<void(bool present)> report)
    {
        m_presenceScanMs = intervalMs;
        m_presenceReport = std::move(report);
    }
    // Set before start(): the EEPROM dump file.
    void setEepromFile(const QString &path) { m_eepromFile = path; }
    // Set by a screen window before it signals its request.
    void setScreenArea(ScreenArea *area) { m_screen = area; }
    // How a requester's material tables reach the worker and the received ones come back.
    MaterialHandOver &materialHandOver() { return m_materialHandOver; }

    // USBState: what the worker does now; StateIdle when it waits for a request. From any thread.
    quint8 state() const { return m_state; }

    void start() { m_thread.start(); }
    bool isRunning() const { return m_thread.isRunning(); }
    // The last resort when the worker does not end: kills it and waits until it is gone.
    void terminate() { m_thread.terminate(); }
    // Waits up to timeoutMs for the worker to end, running the window steps it asks for meanwhile
    // (the window thread is blocked here, and the worker waits for each step). False when it did
    // not end in time.
    bool waitForEnd(int timeoutMs);
    // Signals the terminate event, then waitForEnd.
    bool stop(int timeoutMs = 1000);

protected:
    // The worker's loop, from start-up to the terminate request.
    void run();

private:
    // Window-thread steps.
    void showStatus();
    void showSummary();
    void progressStart();
    void progressStep();
    void progressHide();
    void linkRed();
    void linkYellow();
    void linkGreen();
    void linkGray();
    void setLink(const QColor &colour);
    void runOnWindow(const std::function<void()> &step);
    // A step that only the requester of the request being served cares for: it is skipped once the
    // requester has given the request up, as it runs, since the window has moved on.
    void runForRequester(const std::function<void()> &step);

    // Transactions; 0 when they ended (having set the state), otherwise the step that failed.
    int readInfo();
    int readArchiveHeader();
    int readArchiveRecords();
    int readEEPROM();
    int readScreen();
    int readMaterialNames();
    int writeMaterialNames();
    int readMaterialCoefs();
    int writeMaterialCoefs();

    void setState(quint8 state) { m_state = state; }
    void runState();
    int runTransaction(quint8 state);
    void serveIdle();
    void scanPresence();
    void failurePath();
    void retryPause();
    // Says once why the USB library could not be loaded.
    void showLoadFailure();
    // The requester gave up the request being served.
    bool givenUp() const;
    // An archive read given up: the worker leaves it at the next record or command.
    bool dropping() const;
    // Reads what the meter still has to send and drops it, in large transfers: `bytes` of it, or
    // when that is not known (negative), until a transfer brings less than it asked for.
    void dropReply(qint64 bytes);
    // Ends an archive read given up: the device is closed as at the end of a read, without a summary.
    int endDroppedRead();
    void endRequest();
    // The request succeeded; its completion event is signalled when the worker is idle again.
    void complete();
    // The meter is absent: show the text, turn the link yellow, leave the state to try again.
    int meterAbsent(bool showCheckConnection);
    // Closes the device and ends the request as completed, back at idle.
    int succeeded();
    // Shows the message with the detail of what failed; the result that takes the failure path.
    int transferFailed(DeviceMessage message, const QString &detail);
    // Sends the chunks one by one, each answered by one byte: its index. Returns the failure
    // detail, numbered from 1, or an empty text.
    QString sendAcknowledgedChunks(const char *data, int chunkSize, int chunkCount,
                                   const TextPair &sendDetail, const TextPair &ackDetail);
    QString readNamesTable();
    void refuseArchive(const TextPair &reason);
    bool send(const void *bytes, unsigned length);
    bool receive(void *buffer, unsigned length);
    // Sleeps, but wakes at once when termination is asked for.
    void pause(int ms);
    // One of the meter's fixed pauses.
    void meterPause(int ms);
    bool stopping();

    DeviceEvents &m_events;
    UsbTransport &m_usb;
    DeviceView &m_view;
    const TextCatalogue &m_texts;
    StepHandOver m_windowSteps; // lives on the window thread, as this object does
    USBThreadTiming m_timing;
    ArchiveIntake m_intake;
    std::function<void()> m_readTaken;
    QString m_eepromFile;
    ScreenArea *m_screen = nullptr;
    int m_presenceScanMs = 0;
    std::function<void(bool)> m_presenceReport;
    std::optional<bool> m_reportedPresence;
    QElapsedTimer m_sinceScan;

    QString StatusText;
    QString m_shownLoadFailure;
    quint16 RecordCount = 0;
    int Progress = 0;

    // Written by the worker only; read by the window thread without a lock, hence atomic.
    std::atomic<quint8> m_state{StateInit};
    MaterialHandOver m_materialHandOver;
    // The worker's own tables: those sent with the request it serves, then what it received.
    MaterialTables m_tables;
    bool m_namesReceived = false;
    bool m_coefsReceived = false;

    bool m_terminated = false;
    int m_serving = -1;                 // the request being served, or -1
    RequestLedger::Ticket m_ticket = 0; // its ticket
    bool m_completed = false;
    std::array<char, MeterProtocol::ArchiveHeaderBufferSize> m_headerBuffer{};
    WorkerThread m_thread{[this] { run(); }};
};
