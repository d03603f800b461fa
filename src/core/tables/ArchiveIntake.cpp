#include "core/tables/ArchiveIntake.h"

#include "core/project/ProjectStore.h"

#include <QFile>
#include <QHash>

#include <chrono>
#include <cstring>
#include <thread>

size_t ArchiveIntake::IdentityHash::operator()(const Identity &id) const noexcept
{
    return qHashBits(id.data(), id.size());
}

ArchiveIntake::ArchiveIntake(ProjectStore &store, IntakeView *view)
    : m_store(store)
    , m_view(view)
{}

std::unique_lock<std::mutex> ArchiveIntake::lockFromWindow()
{
    // Polled rather than waited for: the worker may hold the lock until this thread has run its step.
    std::unique_lock lock(m_filing, std::try_to_lock);
    while (!lock.owns_lock()) {
        m_windowSteps.runWaiting();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        lock.try_lock();
    }
    return lock;
}

void ArchiveIntake::begin()
{
    const std::unique_lock lock = lockFromWindow();
    m_open = false;
    m_stopped = false;
    m_w = {};
    m_grad = {};
    m_counts = {};
    m_failedFile.clear();
}

void ArchiveIntake::open()
{
    const std::lock_guard lock(m_filing);
    m_open = true;
}

void ArchiveIntake::stop()
{
    m_stopped = true;
    // Called from inside the record's own window step, the record is filed but for the rest of that
    // step, which this thread runs on return; waiting for the worker here would wait for ourselves.
    if (!m_inWindowStep)
        lockFromWindow(); // the record being filed is filed whole; the next one finds the read stopped
}

void ArchiveIntake::runOnWindow(const std::function<void()> &step)
{
    m_windowSteps.run([&] {
        m_inWindowStep = true;
        step();
        m_inWindowStep = false;
    });
}

void ArchiveIntake::intakeRecord(const MeterRecord &record, const MaterialNamesTableData &names)
{
    const std::lock_guard lock(m_filing);
    // Empty slots and damaged records are dropped without a trace in the counts.
    if (!m_open || m_stopped || isEmptySlot(record) || !isValidRecord(record))
        return;
    if (isCalibrationRecord(record))
        intakeGrad(record);
    else
        intakeW(record, names);
}

bool ArchiveIntake::index(Table &table, const QString &file, qsizetype recordSize)
{
    if (table.indexed)
        return true;
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    // Whole records only: a trailing part shorter than a record is no record.
    const QByteArray bytes = f.readAll();
    table.identities.clear();
    table.identities.reserve(size_t(bytes.size() / recordSize));
    Identity id;
    for (qsizetype at = 0; at + recordSize <= bytes.size(); at += recordSize) {
        std::memcpy(id.data(), bytes.constData() + at, id.size());
        table.identities.insert(id);
    }
    table.indexed = true;
    return true;
}

qint64 ArchiveIntake::append(const QString &file, const void *bytes, qint64 size)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return -1;
    const qint64 p = f.size();
    if (!f.seek(p))
        return -1;
    if (f.write(static_cast<const char *>(bytes), size) != size || !f.flush()) {
        // A partial record would shift every record after it: cut the file back to where it was.
        f.resize(p);
        return -1;
    }
    return p / size;
}

bool ArchiveIntake::file(Table &table, const QString &file, const MeterRecord &record, const void *stored,
                         qint64 size, Counters counters, const std::function<void(qint64 count)> &show)
{
    if (!index(table, file, size))
        return false;
    Identity id;
    std::memcpy(id.data(), &record, id.size());
    ++counters.rd;
    if (table.identities.contains(id)) {
        ++counters.match;
        return false;
    }
    const qint64 at = append(file, stored, size);
    if (at < 0) {
        // Filing on after a lost record would leave a gap nobody sees: the project keeps what was
        // filed before it, as after a meter that stops answering, and the read reports the failure.
        m_failedFile = file;
        m_stopped = true;
        return false;
    }
    table.identities.insert(id);
    ++counters.add;
    runOnWindow([&] {
        show(at + 1);
        m_store.setModified();
    });
    return true;
}

void ArchiveIntake::intakeW(const MeterRecord &record, const MaterialNamesTableData &names)
{
    IntakeCounts &c = m_counts;
    const MeasurementW m = completeMoistureRecord(record, names);
    file(m_w, m_store.archiveFileW(), record, &m, sizeof m, {c.RdW, c.AddW, c.MatchW}, [&](qint64 count) {
        if (m_view)
            m_view->addMoistureRow(m);
        m_store.setCountW(quint32(count));
    });
}

void ArchiveIntake::intakeGrad(const MeterRecord &record)
{
    IntakeCounts &c = m_counts;
    file(m_grad, m_store.archiveFileGrad(), record, &record, sizeof record,
         {c.RdGrad, c.AddGrad, c.MatchGrad}, [&](qint64 count) {
             if (m_view)
                 m_view->addCalibrationRow(record);
             m_store.setCountGrad(quint32(count));
         });
}
