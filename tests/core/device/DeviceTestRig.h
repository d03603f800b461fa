#pragma once

#include "core/device/DeviceEvents.h"
#include "core/device/DeviceView.h"
#include "core/device/RequestAndWait.h"
#include "core/device/USBThread.h"
#include "core/device/UsbTransport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <mutex>

#include <cerrno>
#include <memory>

// The device tests run the worker against a window thread, which is the test's main thread.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_core_device";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

inline QByteArray le32(quint32 v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 4);
}

inline QByteArray le16(quint16 v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 2);
}

// A meter that answers from a script: reads take the next bytes of the reply stream (a read with
// nothing left times out), and single transfers or searches can be made to fail.
class ScriptedTransport : public UsbTransport
{
public:
    QByteArray replies;
    int failWriteNumber = 0; // 1-based number of the write that fails
    int failReadNumber = 0;
    int absentSearches = 0; // FindDevice calls that find nothing before the meter appears
    int failedInitializes = 0;

    void setErrorDisplay(ErrorDisplay display) override { m_showError = std::move(display); }
    int Initialize() override
    {
        std::lock_guard lock(m_mutex);
        ++m_initializes;
        return m_initializes > failedInitializes ? 0 : 1;
    }
    int FindDevice() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_searchTimes << m_clock.elapsed();
            m_calls << QStringLiteral("find");
            if (m_searchTimes.size() > absentSearches) {
                m_open = true;
                return 0;
            }
        }
        if (m_showError)
            m_showError(QStringLiteral("absent"));
        return 1;
    }
    int WriteData(const void *bytes, unsigned length) override
    {
        std::lock_guard lock(m_mutex);
        m_writes << QByteArray(static_cast<const char *>(bytes), int(length));
        m_calls << QStringLiteral("W%1").arg(length);
        return m_writes.size() == failWriteNumber ? -EIO : int(length);
    }
    int ReadData(void *buffer, unsigned length) override
    {
        std::lock_guard lock(m_mutex);
        m_reads << int(length);
        m_calls << QStringLiteral("R%1").arg(length);
        if (m_reads.size() == failReadNumber || replies.isEmpty())
            return replies.isEmpty() ? -ETIMEDOUT : -EIO;
        const QByteArray part = replies.left(int(length));
        replies.remove(0, part.size());
        memcpy(buffer, part.constData(), size_t(part.size()));
        return int(part.size());
    }
    void CloseDevice() override
    {
        std::lock_guard lock(m_mutex);
        m_open = false;
        m_calls << QStringLiteral("close");
    }
    void Close() override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("Close");
    }

    QList<QByteArray> writes() const { return locked(m_writes); }
    QList<int> reads() const { return locked(m_reads); }
    QStringList calls() const { return locked(m_calls); }
    QList<qint64> searchTimes() const { return locked(m_searchTimes); }
    bool deviceOpen() const { return locked(m_open); }
    QByteArray pending() const { return locked(replies); }
    void setAbsentSearches(int count)
    {
        std::lock_guard lock(m_mutex);
        absentSearches = count;
    }
    void clearRecords()
    {
        std::lock_guard lock(m_mutex);
        m_writes.clear();
        m_reads.clear();
        m_calls.clear();
    }

private:
    template<typename T> T locked(const T &value) const
    {
        std::lock_guard lock(m_mutex);
        return value;
    }

    mutable std::mutex m_mutex;
    ErrorDisplay m_showError;
    QElapsedTimer m_clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    int m_initializes = 0;
    bool m_open = false;
    QList<QByteArray> m_writes;
    QList<int> m_reads;
    QStringList m_calls;
    QList<qint64> m_searchTimes;
};

// The main window as the worker sees it: every step is recorded, with a mark when a step ran off
// the window thread.
class RecordingView : public DeviceView
{
public:
    QStringList steps;
    QStringList statuses;
    QList<int> progress;
    QColor link;
    bool offWindowThread = false;
    bool progressVisible = false;
    QStringList links;       // every colour set, in order
    QList<qint64> linkTimes; // when each was set
    QElapsedTimer clock;

    RecordingView() { clock.start(); }

    void showStatus(const QString &text) override
    {
        record(QStringLiteral("status"));
        statuses << text;
    }
    void printError(const QString &text) override
    {
        record(QStringLiteral("error"));
        statuses << text;
        progressVisible = false;
    }
    void showSummary() override { record(QStringLiteral("summary")); }
    void progressStart() override
    {
        record(QStringLiteral("progress start"));
        progressVisible = true;
    }
    void progressStep(int percent) override
    {
        check();
        progress << percent;
    }
    void progressHide() override
    {
        record(QStringLiteral("progress hide"));
        progressVisible = false;
    }
    QColor linkColour() const override { return link; }
    void setLinkColour(const QColor &colour) override
    {
        link = colour;
        linkTimes << clock.elapsed();
        links << (colour == QColor(255, 0, 0)       ? QStringLiteral("red")
                  : colour == QColor(255, 255, 0)   ? QStringLiteral("yellow")
                  : colour == QColor(0, 255, 0)     ? QStringLiteral("green")
                  : colour == QColor(128, 128, 128) ? QStringLiteral("gray")
                                                    : colour.name());
        record(links.last());
    }

private:
    void check()
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            offWindowThread = true;
    }
    void record(const QString &step)
    {
        check();
        steps << step;
    }
};

// Runs an action once on the window thread after a time, as a user's click or a close would come
// while a request waits; the request's wait sleeps until then, as nothing else wakes it.
class WindowTimer
{
public:
    WindowTimer(int ms, std::function<void()> action)
    {
        m_timer.setSingleShot(true);
        m_timer.callOnTimeout(std::move(action));
        m_timer.start(ms);
    }

private:
    QTimer m_timer;
};

// One worker with its events, a scripted meter and a recording window.
struct DeviceRig
{
    DeviceEvents events;
    ScriptedTransport usb;
    RecordingView view;
    std::unique_ptr<USBThread> worker;
    QList<QByteArray> intake; // received on the worker thread, read after the completion
    QTemporaryDir folder;

    explicit DeviceRig(USBThreadTiming timing = {0, 1})
    {
        ensureApplication();
        worker = std::make_unique<USBThread>(events, usb, view, timing);
        worker->setIntake([this](const MeterRecord &r) {
            intake << QByteArray(reinterpret_cast<const char *>(&r), sizeof r);
        });
        worker->setEepromFile(eepromFile());
    }
    ~DeviceRig() { worker->Stop(5000); }

    QString eepromFile() const { return folder.filePath(QStringLiteral("EEPROM.bin")); }
    void start() { worker->start(); }
    RequestResult request(DeviceRequest r, const std::function<bool()> &cancel = {})
    {
        return RequestAndWait(events, r, cancel);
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
