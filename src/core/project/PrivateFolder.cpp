#include "core/project/PrivateFolder.h"

#include <QFile>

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
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isYoung(const struct stat &st, int days, const QDateTime &now)
{
    return QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).secsTo(now) <= qint64(days) * 24 * 60 * 60;
}

// Deletes the regular files of the folder open as fd, stopping at the first entry younger than
// days (when days is not 0). Returns false when it stopped early.
bool deleteFiles(int fd, int days, const QDateTime &now)
{
    const int listFd = ::dup(fd);
    DIR *dir = listFd < 0 ? nullptr : ::fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return false;
    }
    bool complete = true;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        struct stat st;
        const bool known = ::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (known && days != 0 && isYoung(st, days, now)) {
            complete = false;
            break;
        }
        if (known && S_ISREG(st.st_mode))
            ::unlinkat(fd, name, 0);
    }
    ::closedir(dir);
    return complete;
}

} // namespace

FolderEntry examineFolderEntry(const QString &path)
{
    struct stat st;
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

bool deleteStaleFolder(const QString &folder, int days, const QDateTime &now)
{
    const int fd = openOwnFolder(folder);
    if (fd < 0)
        return false;
    // A folder another copy has just made holds no file yet: its own time says it is in use.
    struct stat st;
    if (days != 0 && ::fstat(fd, &st) == 0 && isYoung(st, days, now)) {
        ::close(fd);
        return false;
    }
    const bool complete = deleteFiles(fd, days, now);
    ::close(fd);
    return complete && ::rmdir(QFile::encodeName(folder).constData()) == 0;
}

void deleteFolderFiles(const QString &folder)
{
    const int fd = openOwnFolder(folder);
    if (fd < 0)
        return;
    deleteFiles(fd, 0, QDateTime());
    ::close(fd);
}
