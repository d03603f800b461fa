/*
 * Completes typed project paths: a nonexistent "plant" becomes "plant.hygo", while "plant.v2"
 * stays unchanged.
 */
#include "core/project/ProjectFileName.h"

#include <QFileInfo>

QString typedProjectPath(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists() || info.fileName().contains(u'.'))
        return path;
    return path + QLatin1String(ProjectExtension);
}
