#include "core/text/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

bool syncToDisk(QFileDevice &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

QString saveTarget(const QString &path)
{
    // As QSaveFile resolves it: link by link, so that a target that does not exist yet still counts.
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

bool isReplaceableTarget(const QString &path)
{
    const QFileInfo info(saveTarget(path));
    return !info.exists() || info.isFile();
}

void keepOwnerAndMode(QFileDevice &file, const QString &target)
{
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    Q_UNUSED(target);
#else
    struct stat replaced;
    if (::stat(QFile::encodeName(target).constData(), &replaced) != 0)
        return;
    // Owner first: changing it may clear the set-id bits that the mode then puts back.
    if (::geteuid() == 0 && ::fchown(file.handle(), replaced.st_uid, replaced.st_gid) != 0)
        return;
    [[maybe_unused]] const int kept = ::fchmod(file.handle(), replaced.st_mode & 07777);
#endif
}

bool commitWholeFile(QSaveFile &file, QString *reason)
{
    if (!file.isOpen())
        return false;
    const QString target = saveTarget(file.fileName());
    const bool replaceable = isReplaceableTarget(target);
    if (file.error() != QFileDevice::NoError || !replaceable || !syncToDisk(file)) {
        // A failed fsync leaves its reason in errno only; the flush's is in the file.
        const int syncError = errno;
        if (reason)
            *reason = file.error() != QFileDevice::NoError ? file.errorString()
                      : !replaceable ? qt_error_string(QFileInfo(target).isDir() ? EISDIR : EINVAL)
                                     : qt_error_string(syncError);
        file.cancelWriting();
        file.commit();
        return false;
    }
    keepOwnerAndMode(file, target);
    if (file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}
