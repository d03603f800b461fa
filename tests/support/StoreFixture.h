#pragma once

#include "support/RecordingProjectView.h"
#include "support/ScriptedPrompts.h"
#include "support/StoredRecords.h"
#include "support/TestArchive.h"
#include "support/TestFiles.h"

#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(writeFile(path, bytes)) << path.toStdString();
}

// count valid records, numbered from first; moisture records carry their 62-byte form.
inline QByteArray makeRecords(int count, bool moisture, quint32 first = 1)
{
    const TestArchive archive{
        .moisture = moisture ? count : 0, .calibration = moisture ? 0 : count, .firstNumber = first};
    return storedRecords(archive.records());
}

// A store working in a temporary folder of its own, with projects in "projects" beside the working folder.
struct StoreFixture : ::testing::Test
{
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    RecordingProjectView view;
    TextCatalogue texts;
    ProjectStore store{prompts, view, texts};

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
        writeBytes(store.commentFile(), comment);
        writeBytes(store.archiveFileW(), makeRecords(countW, true, first));
        writeBytes(store.archiveFileGrad(), makeRecords(countGrad, false, first));
        store.setCountW(quint32(countW));
        store.setCountGrad(quint32(countGrad));
    }

    QByteArray state() const
    {
        return readBytes(store.commentFile()) + '|' + readBytes(store.archiveFileW()) + '|' +
               readBytes(store.archiveFileGrad());
    }

    void openNew(const QString &name = QStringLiteral("site.hygo"))
    {
        QFile::remove(project(name));
        ASSERT_TRUE(store.createProject(project(name)));
        view.calls.clear();
    }
};
