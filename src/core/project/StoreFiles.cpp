#include "core/project/StoreFiles.h"

#include <QFile>

#include <algorithm>

bool CopyBytes(QIODevice &target, QIODevice &source, qint64 n)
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

bool ReadProjectHeader(QIODevice &source, ProjectHeader &header)
{
    return source.read(reinterpret_cast<char *>(&header), ProjectHeaderSize) == ProjectHeaderSize;
}

bool WriteProjectHeader(QIODevice &target, const ProjectHeader &header)
{
    return target.write(reinterpret_cast<const char *>(&header), ProjectHeaderSize) == ProjectHeaderSize;
}

UnpackResult UnpackWorkingFiles(QFileDevice &source, const ProjectHeader &header, const WorkingFiles &files)
{
    if (source.size() - source.pos() < StateBodySize(header))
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
    for (const auto &part : parts) {
        QFile out(part.path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return UnpackResult::CannotMakeWorkingFile;
        if (!CopyBytes(out, source, part.size) || !out.flush())
            return UnpackResult::Short;
    }
    return UnpackResult::Ok;
}

bool PackWorkingFiles(QIODevice &target, ProjectHeader &header, const WorkingFiles &files)
{
    QFile comment(files.comment);
    QFile archiveW(files.archiveW);
    QFile archiveGrad(files.archiveGrad);
    if (!comment.open(QIODevice::ReadOnly) || !archiveW.open(QIODevice::ReadOnly) ||
        !archiveGrad.open(QIODevice::ReadOnly))
        return false;
    if (comment.size() > 0xFFFFFFFF)
        return false;
    header.CommentSize = quint32(comment.size());
    return WriteProjectHeader(target, header) && CopyBytes(target, comment, comment.size()) &&
           CopyBytes(target, archiveW, archiveW.size()) && CopyBytes(target, archiveGrad, archiveGrad.size());
}
