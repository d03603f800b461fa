/*
 * Gives the store tests a ProjectStore that works in a temporary folder, with scripted answers in
 * place of dialogs and a view that records what it is told. A test normally calls openNew, then
 * setState to write working files and counts together, and compares state() before and after an
 * operation. The free functions read and write whole files and build records whose bytes depend
 * only on their arguments.
 */
#pragma once

#include "RecordingView.h"
#include "support/ScriptedPrompts.h"

#include "core/project/ProjectStore.h"
#include "core/records/MeterRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A file that cannot be opened reads as empty, and a comparison does not tell the two apart; a
// test to which the difference matters must check that the file exists.
inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here ends only this helper, not the calling test, which goes on with the failure
// recorded.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// count valid records, numbered from first; moisture records carry their 62-byte form.
inline QByteArray makeRecords(int count, bool moisture, quint32 first = 1)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        // Zeroing the record first gives the fields not set below a known value, so equal
        // arguments give equal records.
        MeterRecord r{};
        r.Number = first + quint32(i);
        r.Day = 5;
        r.Month = 8;
        r.Year = 20;
        // Moisture records go through the groups 0 to 5 in turn; the others all carry the
        // calibration group.
        r.MaterialGroup = moisture ? quint8(i % 6) : CalibrationGroup;
        r.Value = qint16(i);
        r.AuxReading1 = r.AuxReading2 = 0xFFFF;
        // Computed from the record itself, so it has to come after the other fields are set.
        r.Check = RecordCheck(&r);
        if (moisture) {
            MeasurementW m{};
            m.Record = r;
            // The names are copied without a terminator; the zeroed record supplies the bytes
            // after them.
            std::memcpy(m.MaterialNameRu, "\xC1\xE5\xF0\xE5\xE7\xE0", 6);
            std::memcpy(m.MaterialNameEn, "Birch", 5);
            out.append(reinterpret_cast<const char *>(&m), sizeof m);
        } else {
            out.append(reinterpret_cast<const char *>(&r), sizeof r);
        }
    }
    return out;
}

// A store working in a temporary folder of its own, with projects in "projects" beside the working folder.
struct StoreFixture : ::testing::Test
{
    // The order of these members matters: the store is built from prompts and view and has to go
    // before them, and the folder outlives all three.
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    RecordingView view;
    ProjectStore store{prompts, view};

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        store.setTempFolder(tmp.path());
        QDir(tmp.path()).mkdir(QStringLiteral("projects"));
    }
    void TearDown() override { EXPECT_EQ(prompts.unanswered(), 0) << "a scripted answer was not asked for"; }

    QString project(const QString &name) const { return tmp.filePath(QStringLiteral("projects/") + name); }

    // Replaces the open project's state as the intake, the row commands and comment edits would.
    void setState(const QByteArray &comment, int countW, int countGrad, quint32 first = 1)
    {
        // Files and counts are set together because the files hold bare records: a count that
        // disagrees would make a save pack the wrong number of them.
        writeBytes(store.CommentFile(), comment);
        writeBytes(store.ArchiveFileW(), makeRecords(countW, true, first));
        writeBytes(store.ArchiveFileGrad(), makeRecords(countGrad, false, first));
        store.setCountW(quint32(countW));
        store.setCountGrad(quint32(countGrad));
    }

    // The three working files joined by '|' into one value, so that one comparison covers all of
    // them. Counts are not part of it and need checks of their own.
    QByteArray state() const
    {
        return readBytes(store.CommentFile()) + '|' + readBytes(store.ArchiveFileW()) + '|' +
               readBytes(store.ArchiveFileGrad());
    }

    void openNew(const QString &name = QStringLiteral("site.hygo"))
    {
        // Removing the file first keeps CreateProject from asking whether to replace it. The
        // view's calls are cleared afterwards, so a test sees only what it causes itself.
        QFile::remove(project(name));
        ASSERT_TRUE(store.CreateProject(project(name)));
        view.calls.clear();
    }
};
