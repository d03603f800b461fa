/*
 * Builds a large project by writing the store's working files directly instead of passing records
 * through the program. The constructor creates a project, fills its record and comment files, sets
 * the count, then saves and reopens it, so the caller starts from a project read back from disk. A
 * failed step aborts the process.
 */
#pragma once

#include "support/ScriptedPrompts.h"
#include "support/StoredRecords.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/lang/LangIndex.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/tables/CommentBlock.h"
#include "core/tables/HeadlessView.h"

#include <QTemporaryDir>

#include <cstdlib>

// For the benchmarks and the chart's tests: an open project of `count` moisture records spread over a
// year, `materials` materials (five unless asked) and four sensor types, every hundredth record with
// a comment; English texts.
struct BigProject
{
    // Members are built in this order and destroyed in reverse: the store takes references to
    // those above it, and the folder outlives them all.
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    TextCatalogue texts{LangEnglish};
    HeadlessView view{texts};
    ProjectStore store{prompts, view, texts};

    explicit BigProject(qint64 count, int materials = 5)
    {
        QList<QByteArray> names{"Pine", "Birch", "Oak", "Concrete", "Brick"};
        // Seven materials, for example, add "Material 6" and "Material 7"; fewer than five use
        // only the first names.
        for (int k = int(names.size()); k < materials; ++k)
            names.append("Material " + QByteArray::number(k + 1));
        view.setStore(&store);
        store.setTempFolder(tmp.path());
        QByteArray records;
        QByteArray comments = "[CommentW]\r\n";
        for (qint64 i = 0; i < count; ++i) {
            // Days stop at 28, so each month gets valid dates: i = 13 gives month 2, day 14.
            const MeterRecord r = TestRecord(quint32(i + 1))
                                      .date(20, quint8(1 + i % 12), quint8(1 + i % 28))
                                      .time(quint8(i % 24), quint8(i % 60))
                                      .sensor(quint8(i % 4))
                                      .value(qint16(i % 1000))
                                      .record();
            // Seven records in a row share a material; with five materials, record index 35 is
            // back at "Pine".
            const MeasurementW m = storedMoisture(r, "", names[(i / 7) % materials].constData());
            records.append(reinterpret_cast<const char *>(&m), sizeof m);
            if (i % 100 == 0)
                comments += makeRecordKey(r).toLatin1() + "=wet, \"corner\"\x01second line\r\n";
        }
        const QString path = tmp.filePath(QStringLiteral("big.hygo"));
        if (!store.createProject(path) || !writeFile(store.archiveFileW(), records) ||
            !writeFile(store.commentFile(), comments))
            std::abort();
        store.setCountW(quint32(count));
        if (!store.saveProject(path) || !store.openProject(path))
            std::abort();
    }
};
