#include "core/project/FileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

std::optional<FileStamp> fileStamp(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // MD5 for its speed, not its strength: it tells apart the versions of one file.
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return std::nullopt;
    return FileStamp{path, file.size(), QFileInfo(file).lastModified(), hash.result()};
}
