/*
 * Builds window titles from a project path, with the name part shortened by projectDisplayName.
 */
#include "core/project/ApplicationTitle.h"

#include <QFileInfo>

QString projectDisplayName(const QString &projectFile)
{
    if (projectFile.isEmpty())
        return {};
    QString name = QFileInfo(projectFile).fileName();
    const qsizetype at = name.indexOf(QStringLiteral(".hygo"));
    if (at >= 0)
        name.remove(at, 5);
    return name;
}

QString applicationTitle(const QString &title, const QString &projectFile, bool modified,
                         const QString &readOnlyMark)
{
    if (projectFile.isEmpty())
        return title;
    // Title "T", file "/d/a.hygo", mark "RO" and modified set give "T - a RO *"; each optional
    // part brings its own leading space.
    return title + QStringLiteral(" - ") + projectDisplayName(projectFile) +
           (readOnlyMark.isEmpty() ? QString() : QLatin1Char(' ') + readOnlyMark) +
           (modified ? QStringLiteral(" *") : QString());
}
