/*
 * Rewrites a record file by composing its whole new content in memory and swapping it in through a
 * temporary file. reorderRecords and deleteRecords differ in the callback they hand to rewrite,
 * which reads the file, finds the shown records and lets the callback build the new bytes. A
 * callback refuses by returning false, and at that point nothing has been written. Failed opens
 * and renames go through a retry question; other failures end the rewrite at once.
 */
#include "core/tables/RecordRewrite.h"

#include "core/project/ProjectTexts.h"
#include "core/project/StoreFiles.h"
#include "core/records/MeterRecord.h"
#include "core/text/WholeFile.h"

#include <QDir>
#include <QFile>

namespace {

QString quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

bool askRetry(const RewriteContext &context, const QString &text)
{
    Prompts::Message m;
    m.caption = context.caption;
    m.text = text;
    m.icon = Prompts::Icon::Question;
    m.buttons = {Prompts::Button::Retry, Prompts::Button::Cancel};
    m.preset = Prompts::Button::Cancel;
    return context.prompts.ask(m) == Prompts::Button::Retry;
}

// Zero doubles as the sign of a path that is no working file. The empty checks keep an empty path
// from matching a working file name that is itself empty.
int recordSizeOf(const WorkingFiles &files, const QString &file)
{
    if (!file.isEmpty() && file == files.archiveW)
        return int(sizeof(MeasurementW));
    if (!file.isEmpty() && file == files.archiveGrad)
        return int(sizeof(MeasurementGrad));
    return 0;
}

// The working file's bytes split into the records a table shows and the rest.
struct RecordFile
{
    QByteArray bytes;
    int recordSize = 0;
    std::vector<qsizetype> shown; // offsets of the valid records, in file order

    QByteArrayView record(qsizetype offset) const { return QByteArrayView(bytes).sliced(offset, recordSize); }
    // Everything that is no shown record, in file order.
    void appendRest(QByteArray &out) const
    {
        // Copies the gaps between shown records. With 10-byte records, 35 bytes and shown offsets
        // 0 and 20, it appends bytes 10 to 19 and then the tail 30 to 34.
        qsizetype at = 0;
        for (qsizetype offset : shown) {
            out.append(QByteArrayView(bytes).sliced(at, offset - at));
            at = offset + recordSize;
        }
        out.append(QByteArrayView(bytes).sliced(at));
    }
};

RewriteResult rewrite(const RewriteContext &context, const QString &path,
                      const std::function<bool(const RecordFile &, QByteArray &)> &compose)
{
    RecordFile records;
    records.recordSize = recordSizeOf(context.files, path);
    if (records.recordSize == 0)
        return RewriteResult::NotWorkingFile;
    {
        // The block closes the source before the rename, since Windows can refuse to replace a
        // file that is still open.
        QFile source(path);
        while (!source.open(QIODevice::ReadOnly)) {
            if (!askRetry(context, ProjectTexts::CannotOpenFile[context.lang] + quoted(path)))
                return RewriteResult::ReadFailed;
        }
        records.bytes = source.readAll();
        // A short read must stop here, or the rewritten file would lose whatever was not read.
        if (source.error() != QFileDevice::NoError || records.bytes.size() != source.size())
            return RewriteResult::ReadFailed;
    }
    // Steps by whole records even past invalid ones, so a bad record does not shift those after
    // it.
    for (qsizetype at = 0; at + records.recordSize <= records.bytes.size(); at += records.recordSize) {
        if (isValidRecord(meterRecordFromBytes(records.bytes.constData() + at)))
            records.shown.push_back(at);
    }
    QByteArray content;
    content.reserve(records.bytes.size());
    if (!compose(records, content))
        return RewriteResult::ReadFailed;

    const QString temporary = path + QStringLiteral(".tmp");
    QFile target(temporary);
    while (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (!askRetry(context, ProjectTexts::CannotOpenFile[context.lang] + quoted(temporary)))
            return RewriteResult::WriteFailed;
    }
    // The content must be complete and on disk before the rename, or a crash could leave
    // unfinished data under the working file's name.
    if (target.write(content) != content.size() || !syncToDisk(target)) {
        target.close();
        target.remove();
        return RewriteResult::WriteFailed;
    }
    target.close();

    for (;;) {
        if (context.replaceFile ? context.replaceFile(temporary, path) : replaceFile(temporary, path))
            return RewriteResult::Done;
        if (!askRetry(context, ProjectTexts::CannotRenameFile[context.lang] + quoted(temporary).chopped(1) +
                                   ProjectTexts::RenameJoiner[context.lang] + quoted(path).mid(1))) {
            QFile::remove(temporary);
            return RewriteResult::GaveUp;
        }
    }
}

} // namespace

RewriteResult reorderRecords(const RewriteContext &context, const QString &file,
                             const std::vector<int> &order)
{
    return rewrite(context, file, [&](const RecordFile &records, QByteArray &out) {
        // The table and the file must speak of the same records; an order made for another table
        // would scramble the file.
        if (order.size() != records.shown.size())
            return false;
        std::vector<bool> used(order.size(), false);
        for (int i : order) {
            // With the equal sizes, these checks make order a permutation, so no record is lost or
            // doubled: for three records, 0, 0, 2 is refused at the second 0.
            if (i < 0 || size_t(i) >= order.size() || used[size_t(i)])
                return false;
            used[size_t(i)] = true;
            out.append(records.record(records.shown[size_t(i)]));
        }
        records.appendRest(out);
        return true;
    });
}

RewriteResult deleteRecords(const RewriteContext &context, const QString &file, int first, int last,
                            int *removed)
{
    if (removed)
        *removed = 0;
    return rewrite(context, file, [&](const RecordFile &records, QByteArray &out) {
        const int count = int(records.shown.size());
        // Clamping lets the range overshoot: with 3 records, 0 to 99 becomes 1 to 3 and removes 3,
        // while 5 to 9 becomes 5 to 3 and removes none.
        const int from = std::max(first, 1), to = std::min(last, count);
        for (int i = 0; i < count; ++i) {
            if (i + 1 < from || i + 1 > to)
                out.append(records.record(records.shown[size_t(i)]));
        }
        records.appendRest(out);
        if (removed)
            *removed = std::max(to - from + 1, 0);
        return true;
    });
}
