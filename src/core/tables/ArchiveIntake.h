#pragma once

#include "core/shell/StepHandOver.h"
#include "core/tables/IntakeCounts.h"
#include "core/tables/IntakeView.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <unordered_set>

class ProjectStore;
struct MaterialNamesTableData;

// Files the records of an archive read into the open project's working files. A record is matched
// when its working file already holds a record with the same first 22 bytes (one filed earlier in
// the same read included); otherwise it is appended. The identities of each file are read once per
// read, at its first record of that kind, and kept up to date as records are appended, so each
// record costs one look-up instead of a scan of the file; the working file stays the only store.
//
// The window thread prepares a read (begin) before it is requested and may stop it; the device
// worker opens it when it takes the read and hands in the records (intakeRecord), each filed whole
// under a lock: the working file, the counts, and the row, count and title changes, which the window
// thread runs while the worker waits. A record is filed only between open() and stop(), so that a
// record of a read given up, still on its way when the next read begins, is never filed into it.
class ArchiveIntake
{
public:
    // Made on the window thread, which then runs the window steps.
    ArchiveIntake(ProjectStore &store, IntakeView *view);

    // Window thread: forgets the identities and counts of the previous read (the project may have
    // changed since); nothing is filed until the worker opens the read.
    void begin();
    // Worker, as it takes the read that begin() prepared: its records are filed from now on.
    void open();
    // What this read filed so far. Written by the worker; read on the window thread in a window step,
    // once the request has ended or once stop() has returned.
    const IntakeCounts &counts() const { return m_counts; }
    // Window thread: nothing more is filed or counted in this read. Returns once the record being
    // filed, if any, is filed whole, running its window step meanwhile: from then on the worker
    // writes no working file and changes no count, whatever it still receives.
    void stop();
    // The working file a record could not be written to, which stopped the filing; empty while
    // every record was written. Read once the request has ended.
    const QString &failedFile() const { return m_failedFile; }
    // Worker: one record as received; `names` are the user materials' names that the read received.
    void intakeRecord(const MeterRecord &record, const MaterialNamesTableData &names);

private:
    using Identity = std::array<char, sizeof(MeterRecord)>;
    struct IdentityHash
    {
        size_t operator()(const Identity &id) const noexcept;
    };
    struct Table
    {
        std::unordered_set<Identity, IdentityHash> identities;
        bool indexed = false;
    };

    struct Counters
    {
        quint32 &rd;
        quint32 &add;
        quint32 &match;
    };

    void intakeW(const MeterRecord &record, const MaterialNamesTableData &names);
    void intakeGrad(const MeterRecord &record);
    // Reads the identities of the file's whole records; false when it cannot be opened.
    static bool index(Table &table, const QString &file, qsizetype recordSize);
    // Appends the bytes; the new position's record index (p / size), or -1 when nothing was added.
    // Matches or appends one record (stored: its stored form of size bytes); show runs on the window
    // thread with the file's new record count. True when the record was added.
    bool file(Table &table, const QString &file, const MeterRecord &record, const void *stored, qint64 size,
              Counters counters, const std::function<void(qint64 count)> &show);
    static qint64 append(const QString &file, const void *bytes, qint64 size);
    // Window thread: takes m_filing, running meanwhile the window step that the worker, holding it,
    // waits for.
    std::unique_lock<std::mutex> lockFromWindow();
    void runOnWindow(const std::function<void()> &step);

    ProjectStore &m_store;
    IntakeView *m_view;
    StepHandOver m_windowSteps; // lives on the window thread, as this object does
    // Held by the worker for one whole record, its window step included.
    std::mutex m_filing;
    bool m_open = false;
    std::atomic<bool> m_stopped = false; // also set inside the window step, where m_filing is taken
    bool m_inWindowStep = false;         // the window thread's own
    Table m_w;
    Table m_grad;
    IntakeCounts m_counts;
    QString m_failedFile;
};
