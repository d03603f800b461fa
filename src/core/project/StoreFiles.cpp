/*
 * Moves a project's state between one stream and its three working files. Packing writes the
 * header, then comment, moisture and calibration blocks with nothing between them, so unpacking
 * depends on the same order and on the sizes the header gives. Unpacking goes through temporary
 * files, so the working files are replaced only after the whole body has been read.
 */
#include "core/project/StoreFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <iterator>

// 600 bytes go as 256, 256 and 88; zero copies nothing and succeeds. After a failure, the blocks
// already copied stay in target.
bool copyBytes(QIODevice &target, QIODevice &source, qint64 n)
{
    char block[256];
    while (n > 0) {
        const qint64 step = std::min<qint64>(n, sizeof block);
        if (source.read(block, step) != step)
            return false;
        if (target.write(block, step) != step)
            return false;
        n -= step;
    }
    return true;
}

// The struct's bytes are the stored layout. A short read may leave header partly overwritten, so
// use it only after true.
bool readProjectHeader(QIODevice &source, ProjectHeader &header)
{
    return source.read(reinterpret_cast<char *>(&header), ProjectHeaderSize) == ProjectHeaderSize;
}

bool writeProjectHeader(QIODevice &target, const ProjectHeader &header)
{
    return target.write(reinterpret_cast<const char *>(&header), ProjectHeaderSize) == ProjectHeaderSize;
}

bool replaceFile(const QString &from, const QString &to)
{
    // std::filesystem::rename replaces the target in one step on every platform.
    std::error_code error;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
    return !error;
}

UnpackResult unpackWorkingFiles(QFileDevice &source, const ProjectHeader &header, const WorkingFiles &files)
{
    if (source.size() - source.pos() < stateBodySize(header))
        return UnpackResult::Short;
    const struct
    {
        const QString &path;
        qint64 size;
    } parts[] = {
        {files.comment, header.CommentSize},
        {files.archiveW, header.CountW * MeasurementWSize},
        {files.archiveGrad, header.CountGrad * MeasurementGradSize},
    };
    // The temporary sits in its target's folder, which keeps the later rename within one file
    // system.
    const auto temporary = [](const QString &path) { return path + QStringLiteral(".new"); };
    const auto dropTemporaries = [&] {
        for (const auto &part : parts)
            QFile::remove(temporary(part.path));
    };
    for (const auto &part : parts) {
        QFile out(temporary(part.path));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            dropTemporaries();
            return UnpackResult::CannotMakeWorkingFile;
        }
        // Flushing brings out a write error, such as a full disk, while the old working files are
        // still in place.
        if (!copyBytes(out, source, part.size) || !out.flush()) {
            // Windows does not delete a file that is still open.
            out.close();
            dropTemporaries();
            return UnpackResult::Short;
        }
    }
    for (size_t i = 0; i < std::size(parts); ++i) {
        if (!replaceFile(temporary(parts[i].path), parts[i].path)) {
            dropTemporaries();
            // At i = 0 nothing has been replaced yet; a failure at i = 1 leaves the new comment
            // beside both old archives.
            return i == 0 ? UnpackResult::CannotMakeWorkingFile : UnpackResult::PartlyReplaced;
        }
    }
    return UnpackResult::Ok;
}

bool workingFilesMatch(const ProjectHeader &header, const WorkingFiles &files)
{
    // A missing file has size 0, so without isFile it would pass for an archive of no records.
    const QFileInfo archiveW(files.archiveW);
    const QFileInfo archiveGrad(files.archiveGrad);
    return archiveW.isFile() && archiveW.size() == qint64(header.CountW) * MeasurementWSize &&
           archiveGrad.isFile() && archiveGrad.size() == qint64(header.CountGrad) * MeasurementGradSize;
}

bool packWorkingFiles(QIODevice &target, ProjectHeader &header, const WorkingFiles &files)
{
    // All three are opened before the first write, so an unreadable file leaves target untouched.
    QFile comment(files.comment);
    QFile archiveW(files.archiveW);
    QFile archiveGrad(files.archiveGrad);
    if (!comment.open(QIODevice::ReadOnly) || !archiveW.open(QIODevice::ReadOnly) ||
        !archiveGrad.open(QIODevice::ReadOnly))
        return false;
    // CommentSize has 32 bits; a larger size would be cut off in the header.
    if (comment.size() > 0xFFFFFFFF)
        return false;
    header.CommentSize = quint32(comment.size());
    return writeProjectHeader(target, header) && copyBytes(target, comment, comment.size()) &&
           copyBytes(target, archiveW, archiveW.size()) && copyBytes(target, archiveGrad, archiveGrad.size());
}
