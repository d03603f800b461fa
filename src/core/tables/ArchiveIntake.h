#pragma once

#include "core/tables/IntakeCounts.h"
#include "core/tables/IntakeView.h"

#include <QString>

#include <array>
#include <atomic>
#include <unordered_set>

class ProjectStore;
struct MaterialNamesTableData;

// Files the records of an archive read into the open project's working files. A record is matched
// when its working file already holds a record with the same first 22 bytes (one filed earlier in
// the same read included); otherwise it is appended. The identities of each file are read once per
// read, at its first record of that kind, and kept up to date as records are appended, so each
// record costs one look-up instead of a scan of the file; the working file stays the only store.
//
// begin() runs on the window thread before the read is requested; intakeRecord runs on the device
// worker while the window thread waits, and has the window thread run the row, count and title
// changes.
class ArchiveIntake
{
public:
    ArchiveIntake(ProjectStore &store, IntakeView *view,
                  WindowStepRunner runOnWindow = applicationThreadRunner());

    // Forgets the identities and counts of the previous read (the project may have changed since)
    // and files again after a stop.
    void begin();
    // What this read filed so far. Written by the worker; read on the window thread in a window step
    // or once the request has ended.
    const IntakeCounts &counts() const { return m_counts; }
    // From any thread: the records that arrive from now on in this read are not filed or counted.
    void stop() { m_stopped = true; }
    // The working file a record could not be written to, which stopped the filing; empty while
    // every record was written. Read once the request has ended.
    const QString &failedFile() const { return m_failedFile; }
    // One record as received; `names` are the user materials' names that the read received.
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

    ProjectStore &m_store;
    IntakeView *m_view;
    WindowStepRunner m_runOnWindow;
    Table m_w;
    Table m_grad;
    IntakeCounts m_counts;
    std::atomic<bool> m_stopped = false;
    QString m_failedFile;
};
