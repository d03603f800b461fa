/*
 * Writes through a QSaveFile. A short write returns before the commit, and the file object then
 * discards its temporary file, leaving the target untouched.
 */
#include "core/materials/MaterialFileWrite.h"
#include "core/text/WholeFile.h"

#include <QSaveFile>

MaterialFileWrite writeMaterialFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return MaterialFileWrite::CannotCreate;
    if (file.write(bytes) != bytes.size() || !commitWholeFile(file))
        return MaterialFileWrite::WriteError;
    return MaterialFileWrite::Written;
}
