/*
 * Checks that a dump reaches its target file only as a whole: append takes the bytes after open,
 * and commit puts them in place of what was there. keepPartial saves an unfinished dump under a
 * second name instead. The cases work on real files in a temporary folder and look at what is on
 * disk once the object has gone.
 */
#include "support/TestFiles.h"

#include "core/device/EepromDumpFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

// The word goes in before the last dot of the file name, so "a.b.bin" gives "a.b.partial.bin"; a
// name without a suffix gets it at the end.
TEST(EepromDumpFile, PartialNameSaysSo)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/p/EEPROM.bin", "/p/EEPROM.partial.bin"},
        {"/p/dump", "/p/dump.partial"},
        {"/p.d/a.b.bin", "/p.d/a.b.partial.bin"},
    };
    for (const auto &[path, partial] : cases)
        EXPECT_EQ(EepromDumpFile::partialPath(QString::fromLatin1(path)), QString::fromLatin1(partial));
}

TEST(EepromDumpFile, TargetChangesOnlyWithAWholeDump)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EEPROM.bin"));
    const QString partial = dir.filePath(QStringLiteral("EEPROM.partial.bin"));
    ASSERT_TRUE(writeFile(path, "previous dump"));
    {
        EepromDumpFile broken(path);
        ASSERT_TRUE(broken.open());
        ASSERT_TRUE(broken.append("abc", 3));
        broken.keepPartial();
    }
    EXPECT_EQ(readBytes(path), QByteArray("previous dump"));
    EXPECT_EQ(readBytes(partial), QByteArray("abc"));
    {
        // Ends with neither commit nor keepPartial, so "xyz" must reach neither file and the
        // partial dump stays "abc".
        EepromDumpFile abandoned(path);
        ASSERT_TRUE(abandoned.open());
        ASSERT_TRUE(abandoned.append("xyz", 3));
    }
    {
        EepromDumpFile whole(path);
        ASSERT_TRUE(whole.open());
        ASSERT_TRUE(whole.append("0123", 4));
        ASSERT_TRUE(whole.append("4567", 4));
        ASSERT_TRUE(whole.commit());
    }
    EXPECT_EQ(readBytes(path), QByteArray("01234567"));
    EXPECT_EQ(readBytes(partial), QByteArray("abc"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(EepromDumpFile, MissingFolderCannotOpen)
{
    QTemporaryDir dir;
    EepromDumpFile file(dir.filePath(QStringLiteral("missing/EEPROM.bin")));
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(file.append("a", 1));
    EXPECT_FALSE(file.commit());
}

TEST(EepromDumpFile, WritesThroughALinkAndNeverOverAFifo)
{
    QTemporaryDir dir;
    const QString dump = dir.filePath("EEPROM.bin");
    const QString link = dir.filePath("link.bin");
    // The link is made before its target exists, so commit has to create the file it points to.
    ASSERT_TRUE(QFile::link(dump, link));
    EepromDumpFile throughLink(link);
    ASSERT_TRUE(throughLink.open());
    ASSERT_TRUE(throughLink.append("abc", 3));
    EXPECT_TRUE(throughLink.commit());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile written(dump);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("abc"));

    const QString fifo = dir.filePath("fifo.bin");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EepromDumpFile overFifo(fifo);
    // A FIFO is not refused until commit, which must leave it a FIFO and not put a regular file
    // there.
    ASSERT_TRUE(overFifo.open());
    ASSERT_TRUE(overFifo.append("abc", 3));
    EXPECT_FALSE(overFifo.commit());
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}
