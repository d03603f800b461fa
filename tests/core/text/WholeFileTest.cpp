#include "core/text/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool save(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && commitWholeFile(file);
}

mode_t modeOf(const QString &path)
{
    struct stat st = {};
    lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

} // namespace

// What stands where a save goes decides what the save may do: a regular file is replaced (keeping its
// mode), a link is written through, and a device, FIFO or folder is never replaced by a file.
TEST(WholeFile, SavesReplaceOnlyRegularFilesAndWriteThroughLinks)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath("regular.bin");
    const QString linked = dir.filePath("linked.bin");
    const QString link = dir.filePath("link.bin");
    const QString fifo = dir.filePath("fifo.bin");
    const QString folder = dir.filePath("folder.bin");
    const QString node = dir.filePath("null.bin");
    ASSERT_TRUE(save(regular, "old"));
    ASSERT_TRUE(QFile::setPermissions(regular, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(save(linked, "old"));
    ASSERT_TRUE(QFile::link(linked, link));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder));
    // A character device like /dev/null, made here: only root may.
    const bool haveNode =
        geteuid() == 0 && mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    EXPECT_TRUE(save(dir.filePath("new.bin"), "new"));
    EXPECT_EQ(readAll(dir.filePath("new.bin")), "new");

    // As root, a user's file stays the user's (nobody's here), as `sudo hygo-cli delete` must leave it.
    const bool asRoot = geteuid() == 0 && chown(QFile::encodeName(regular).constData(), 65534, 65534) == 0;
    EXPECT_TRUE(save(regular, "new"));
    EXPECT_EQ(readAll(regular), "new");
    EXPECT_EQ(modeOf(regular) & 0777, 0600u);
    if (asRoot) {
        struct stat st = {};
        ASSERT_EQ(stat(QFile::encodeName(regular).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }

    EXPECT_TRUE(save(link, "through"));
    EXPECT_TRUE(S_ISLNK(modeOf(link)));
    EXPECT_EQ(readAll(linked), "through");
    EXPECT_EQ(saveTarget(link), linked);

    EXPECT_FALSE(save(fifo, "x"));
    EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
    EXPECT_FALSE(save(folder, "x"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    if (haveNode) {
        EXPECT_FALSE(save(node, "x"));
        EXPECT_TRUE(S_ISCHR(modeOf(node)));
    }
    // Nothing is left behind by a refused save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), haveNode ? 6 : 5);
}
