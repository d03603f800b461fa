/*
 * Creates, checks, empties and removes folders through POSIX calls, which show links and ownership
 * as they are. Emptying works on a descriptor: openOwnFolder opens and checks the folder,
 * deleteFiles acts relative to it, and the caller closes it. makePrivateParent accepts an existing
 * folder that passes the same check, while makePrivateFolder fails on anything already there.
 */
#include "core/project/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Opens folder without following a link at its last component; -1 unless it is our own folder.
int openOwnFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    // The check is made on the open descriptor, so it holds for the folder used later even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Deletes the regular files of the folder open as fd.
void deleteFiles(int fd)
{
    // closedir also closes the descriptor given to fdopendir, so the listing gets a duplicate and
    // the caller's fd stays open.
    const int listFd = ::dup(fd);
    DIR *dir = listFd < 0 ? nullptr : ::fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        struct stat st;
        // Without AT_SYMLINK_NOFOLLOW a link to a regular file would pass S_ISREG and be deleted.
        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(fd, name, 0);
    }
    ::closedir(dir);
}

} // namespace

FolderEntry examineFolderEntry(const QString &path)
{
    struct stat st;
    // Only ENOENT counts as missing; a failure such as denied access gives Other, so the path is
    // not taken for free.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? FolderEntry::Missing : FolderEntry::Other;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() ? FolderEntry::OwnFolder : FolderEntry::Other;
}

bool makePrivateFolder(const QString &path, bool *alreadyExists)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0) {
        *alreadyExists = errno == EEXIST;
        return false;
    }
    *alreadyExists = false;
    // A restrictive umask could leave even the owner locked out; the mode is exactly 0700.
    ::chmod(native.constData(), 0700);
    return true;
}

bool removeLeftFolder(const QString &folder)
{
    const int fd = openOwnFolder(folder);
    if (fd < 0)
        return false;
    deleteFiles(fd);
    ::close(fd);
    // rmdir removes only an empty folder, so a subfolder or link that deleteFiles left behind
    // makes the result false.
    return ::rmdir(QFile::encodeName(folder).constData()) == 0;
}

QString userWorkFolderParent()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) &&
        examineFolderEntry(runtime) == FolderEntry::OwnFolder)
        return QDir(runtime).filePath(QStringLiteral("hygo"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("hygo"));
}

bool makePrivateParent(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // EEXIST is let through because openOwnFolder then judges what is there.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = openOwnFolder(path);
    if (fd < 0)
        return false;
    struct stat st;
    // The mask 077 picks the group and other bits: 0755 leaves 055 and is narrowed, 0700 leaves 0
    // and needs no fchmod.
    const bool isPrivate = ::fstat(fd, &st) == 0 && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return isPrivate;
}

void deleteFolderFiles(const QString &folder)
{
    const int fd = openOwnFolder(folder);
    if (fd < 0)
        return;
    deleteFiles(fd);
    ::close(fd);
}
