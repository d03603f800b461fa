/*
 * Stores an undo state as one file and reads it back. The layout is the project header, the packed
 * working files, a fixed-size view block and then the length-prefixed texts, so everything before
 * the texts is found by arithmetic and the texts only by walking them. Writer and reader must keep
 * the same order and sizes. Numbers are written as they lie in memory.
 */
#include "core/project/Snapshot.h"
#include "core/text/Cp1251.h"

#include <QFile>

namespace {

// The cut is made on encoded bytes, so the stored length never exceeds the limit at which
// readNextSnapshotText gives up.
bool writeText(QIODevice &target, const QString &text)
{
    const QByteArray bytes = cp1251::encode(text).left(MaxSnapshotTextSize);
    const quint32 length = quint32(bytes.size());
    return target.write(reinterpret_cast<const char *>(&length), sizeof length) == sizeof length &&
           target.write(bytes) == bytes.size();
}

bool writeViewBlock(QIODevice &target, const ViewBlock &view)
{
    const qint32 fields[] = {view.selectionW.Left,     view.selectionW.Top,       view.selectionW.Right,
                             view.selectionW.Bottom,   view.selectionGrad.Left,   view.selectionGrad.Top,
                             view.selectionGrad.Right, view.selectionGrad.Bottom, view.page};
    static_assert(sizeof fields == ViewBlockSize);
    return target.write(reinterpret_cast<const char *>(fields), sizeof fields) == ViewBlockSize;
}

} // namespace

bool writeSnapshot(const QString &path, ProjectHeader header, const WorkingFiles &files,
                   const ViewBlock &view, const SnapshotTexts &texts)
{
    // Whole or not at all: a snapshot cut short would restore a damaged state. The working folder
    // is scratch space, so the file is not forced to disk.
    const QString temporary = path + QStringLiteral(".new");
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = packWorkingFiles(out, header, files) && writeViewBlock(out, view);
    for (const QString &text : texts)
        ok = ok && writeText(out, text);
    // Writes are buffered, so a full disk may show only here; flush comes first in the expression
    // to run even after an earlier failure.
    ok = out.flush() && ok;
    out.close();
    if (ok && replaceFile(temporary, path))
        return true;
    QFile::remove(temporary);
    return false;
}

// Expects source to stand just behind the header. The texts are not counted, so their reads can
// still fail.
bool holdsSnapshotBody(const QFileDevice &source, const ProjectHeader &header)
{
    return source.size() - source.pos() >= stateBodySize(header) + ViewBlockSize;
}

bool readViewBlock(QIODevice &source, ViewBlock &view)
{
    qint32 fields[9];
    static_assert(sizeof fields == ViewBlockSize);
    if (source.read(reinterpret_cast<char *>(fields), sizeof fields) != ViewBlockSize)
        return false;
    view.selectionW = {fields[0], fields[1], fields[2], fields[3]};
    view.selectionGrad = {fields[4], fields[5], fields[6], fields[7]};
    view.page = fields[8];
    return true;
}

std::optional<QString> readNextSnapshotText(QIODevice &source)
{
    quint32 length = 0;
    // The length comes from the file and must be checked before it is used to fill the fixed
    // buffer.
    if (source.read(reinterpret_cast<char *>(&length), sizeof length) != sizeof length ||
        length > MaxSnapshotTextSize)
        return std::nullopt;
    char bytes[MaxSnapshotTextSize];
    if (source.read(bytes, length) != qint64(length))
        return std::nullopt;
    return cp1251::decode(QByteArrayView(bytes, length));
}

std::optional<QString> readSnapshotText(const QString &path, SnapshotText which)
{
    QFile in(path);
    ProjectHeader header;
    if (!in.open(QIODevice::ReadOnly) || !readProjectHeader(in, header) || !holdsSnapshotBody(in, header) ||
        !in.seek(in.pos() + stateBodySize(header) + ViewBlockSize))
        return std::nullopt;
    // Texts vary in length, so earlier ones are read and dropped: for which = 2, two are skipped
    // and the third is returned.
    for (int i = 0; i < which; ++i) {
        if (!readNextSnapshotText(in))
            return std::nullopt;
    }
    return readNextSnapshotText(in);
}

// Changes one byte in place and leaves the rest of the snapshot alone. A snapshot that does not
// exist counts as success.
bool markSnapshotModified(const QString &path, bool modified)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) || file.size() < ProjectHeaderSize)
        return false;
    const char flag = modified ? 1 : 0;
    return file.seek(offsetof(ProjectHeader, Modified)) && file.write(&flag, 1) == 1 && file.flush();
}
