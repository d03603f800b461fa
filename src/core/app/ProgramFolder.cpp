/*
 * Picks the folder the program writes to and finds the read-only files that come with it.
 * chooseProgramFolder asks isInstalledLayout first and probes for write access only when the
 * answer is no, so no probe file is created in an installed bin folder.
 */
#include "core/app/ProgramFolder.h"

#include "core/lang/LangIndex.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
QString withoutTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

bool isWritableFolder(const QString &folder)
{
    // Permission bits alone do not tell (read-only mounts, ACLs): try to create a file.
    QTemporaryFile probe(folder + QStringLiteral("/.hygo-write-probe-XXXXXX"));
    // The probe file is removed when the object goes out of scope.
    return probe.open();
}
} // namespace

QString chooseProgramFolder(const QString &executableFolder)
{
    if (!executableFolder.isEmpty() && !isInstalledLayout(executableFolder) &&
        isWritableFolder(executableFolder))
        return withoutTrailingSeparator(QDir::cleanPath(executableFolder));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return withoutTrailingSeparator(QDir::cleanPath(data));
}

bool isInstalledLayout(const QString &executableFolder)
{
    // Both signs are needed: /usr/bin counts only if /usr/share/hygo is a folder, so a build
    // folder that happens to be called bin does not.
    const QString folder = QDir::cleanPath(executableFolder);
    return QFileInfo(folder).fileName() == QLatin1String("bin") &&
           QFileInfo(folder + QStringLiteral("/../share/hygo")).isDir();
}

QString findInstalledFile(const QString &executableFolder, const QString &relativePath)
{
    const QString beside = executableFolder + u'/' + relativePath;
    if (QFileInfo::exists(beside))
        return beside;
    // The folder relative to the executable comes before the standard locations, so a copy under
    // the same prefix wins.
    QStringList folders{QDir::cleanPath(executableFolder + QStringLiteral("/../share/hygo"))};
    folders += QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    for (const QString &folder : folders) {
        const QString candidate = folder + u'/' + relativePath;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QString guideFile(quint8 lang)
{
    // Every language other than Russian gets the English guide.
    return lang == LangRussian ? QStringLiteral("Help/ru/index.html") : QStringLiteral("Help/en/index.html");
}
