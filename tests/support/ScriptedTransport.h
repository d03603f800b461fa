/*
 * Replaces the USB link with a scripted one: the worker calls the overridden methods while the
 * test reads the records from its own thread. One mutex guards the records, and the getters return
 * copies made under it. Failures are chosen by counting calls, and every transfer is recorded
 * whether it succeeds or not. The public fields are plain members, so fill them before the worker
 * uses them.
 */
#pragma once

#include "core/device/UsbTransport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>

// A meter that answers from a script: reads take the next bytes of the reply stream (a read with
// nothing left times out), and single transfers or searches can be made to fail.
class ScriptedTransport : public UsbTransport
{
public:
    QByteArray replies;
    int failWriteNumber = 0; // 1-based number of the write that fails
    int failReadNumber = 0;
    int absentSearches = 0; // findDevice calls that find nothing before the meter appears
    int failedInitializes = 0;
    std::function<void()> searched; // called on the worker after each findDevice; set before start

    void setErrorDisplay(ErrorDisplay display) override { m_showError = std::move(display); }
    int initialize() override
    {
        std::lock_guard lock(m_mutex);
        ++m_initializes;
        // With failedInitializes at 2, the first two calls return 1 and the third returns 0.
        return m_initializes > failedInitializes ? 0 : 1;
    }
    int findDevice() override
    {
        bool found = false;
        {
            std::lock_guard lock(m_mutex);
            m_searchTimes << m_clock.elapsed();
            m_calls << QStringLiteral("find");
            // Counts all searches so far: with absentSearches at 2, the third one finds the meter.
            // clearRecords leaves the search times alone, so this count goes on.
            found = m_searchTimes.size() > absentSearches;
            // A search that finds nothing does not mark an open device as closed.
            m_open = m_open || found;
        }
        // Both callbacks run after the lock is released. The mutex is not recursive, so a callback
        // that used calls() or setAbsentSearches would otherwise deadlock.
        if (searched)
            searched();
        if (found)
            return 0;
        if (m_showError)
            m_showError(QStringLiteral("absent"));
        return 1;
    }
    int writeData(const void *bytes, unsigned length) override
    {
        std::lock_guard lock(m_mutex);
        m_writes << QByteArray(static_cast<const char *>(bytes), int(length));
        m_calls << QStringLiteral("W%1").arg(length);
        // The write just added is counted, so the first is number 1 and 0 never matches. After
        // clearRecords the numbering starts again at 1.
        return m_writes.size() == failWriteNumber ? -EIO : int(length);
    }
    int readData(void *buffer, unsigned length) override
    {
        std::lock_guard lock(m_mutex);
        m_reads << int(length);
        m_calls << QStringLiteral("R%1").arg(length);
        // With no bytes left the read times out, even if it is the one chosen to fail. A chosen
        // failure takes nothing from the replies, so the next read gets those bytes.
        if (m_reads.size() == failReadNumber || replies.isEmpty())
            return replies.isEmpty() ? -ETIMEDOUT : -EIO;
        // May be shorter than asked: 6 waiting bytes and reads of 4 give 4, then 2.
        const QByteArray part = replies.left(int(length));
        replies.remove(0, part.size());
        memcpy(buffer, part.constData(), size_t(part.size()));
        return int(part.size());
    }
    void closeDevice() override
    {
        std::lock_guard lock(m_mutex);
        m_open = false;
        m_calls << QStringLiteral("close");
    }
    void close() override
    {
        std::lock_guard lock(m_mutex);
        // The capital tells this call from closeDevice in the list; it leaves m_open as it is.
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
        // The way to change the count while the worker is searching, since findDevice reads it
        // under the same lock.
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
        // The returned copy is made before the guard lets go, so the caller never shares data with
        // the worker.
        std::lock_guard lock(m_mutex);
        return value;
    }

    mutable std::mutex m_mutex;
    ErrorDisplay m_showError;
    // Started with the object, so search times are milliseconds since its construction.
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
