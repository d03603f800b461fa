#include "core/materials/MaterialFileWrite.h"

#include <QSaveFile>

MaterialFileWrite WriteMaterialFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return MaterialFileWrite::CannotCreate;
    if (file.write(bytes) != bytes.size() || !file.commit())
        return MaterialFileWrite::WriteError;
    return MaterialFileWrite::Written;
}
