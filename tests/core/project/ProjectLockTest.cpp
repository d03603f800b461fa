/*
 * Checks who may write a project by means of a lock file lying beside it. A second process, run
 * through LockHolder, plays the other writer, so that a live owner, a released lock and a killed
 * owner can be told apart. The results are Taken, Held when someone else has the lock, and
 * Unavailable when no lock file can be made at all.
 */
#include "support/LockHolder.h"
#include "support/StoreFixture.h"

#include "core/lang/LangIndex.h"
#include "core/project/ProjectLock.h"

#include <QSysInfo>

#include <unistd.h>

namespace {

struct LockFixture : ::testing::Test
{
    // Declared first, because the two paths below are built from it, and destroyed last for the
    // same reason.
    QTemporaryDir tmp;
    QString project = tmp.filePath(QStringLiteral("site.hygo"));
    QString lockFile = tmp.filePath(QStringLiteral(".site.hygo.lock"));

    void SetUp() override { writeBytes(project, "a project"); }
};

} // namespace

// The lock's name is a dot, the file's name and ".lock", placed in the folder of the real file.
// Whoever opens the project through a link therefore meets the same lock as someone who opens it
// directly.
TEST_F(LockFixture, LockFileLiesBesideTheFileALinkLeadsTo)
{
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("real")));
    // The link's target is not created, so its name has to be found even when the link leads to a
    // file that does not exist.
    ASSERT_TRUE(QFile::link(tmp.filePath(QStringLiteral("real/site.hygo")),
                            tmp.filePath(QStringLiteral("link.hygo"))));
    struct Case
    {
        QString project;
        QString lockFile;
    };
    const Case cases[] = {
        {project, lockFile},
        {tmp.filePath(QStringLiteral("link.hygo")), tmp.filePath(QStringLiteral("real/.site.hygo.lock"))},
        {tmp.filePath(QStringLiteral("new.hygo")), tmp.filePath(QStringLiteral(".new.hygo.lock"))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProjectLock::lockFileName(c.project), c.lockFile) << c.project.toStdString();

    ProjectLock lock(project);
    ASSERT_EQ(lock.lock(), ProjectLock::Result::Taken);
    EXPECT_TRUE(QFileInfo::exists(lockFile));
    EXPECT_EQ(lock.lock(), ProjectLock::Result::Taken) << "taking it again is no conflict";
}

TEST_F(LockFixture, ALiveOtherWriterKeepsItsLockAndIsNamed)
{
    LockHolder holder(project);
    ASSERT_TRUE(holder.held());
    ProjectLock lock(project);
    EXPECT_EQ(lock.lock(), ProjectLock::Result::Held);
    // The holder is named by program, process number and computer, all taken from the running
    // helper, so the expected text is built at run time.
    const QString pid = QString::number(holder.pid());
    const QString host = QSysInfo::machineHostName();
    EXPECT_EQ(lock.holder(LangEnglish),
              QStringLiteral("hold-project-lock (process %1 on %2)").arg(pid, host));
    EXPECT_EQ(lock.holder(LangRussian),
              QStringLiteral("hold-project-lock (процесс %1 на компьютере %2)").arg(pid, host));

    // However old the lock file looks, its owner is alive: an idle window keeps its project.
    QFile file(lockFile);
    // setFileTime needs an open file, and this mode leaves the contents as they are.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Append));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addYears(-2), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(lock.lock(), ProjectLock::Result::Held);

    // A writer that waits gets the lock once the other one lets go.
    holder.release();
    // The other process may need a moment to let go; the time given is an upper limit, not a fixed
    // delay.
    EXPECT_EQ(lock.lock(std::chrono::seconds(30)), ProjectLock::Result::Taken);
}

TEST_F(LockFixture, ADeadOwnersLockIsTakenOver)
{
    LockHolder holder(project);
    ASSERT_TRUE(holder.held());
    // Killing gives the owner no chance to tidy up, unlike release(), so the lock has to be
    // recognised as abandoned while its file is still there.
    holder.kill();
    ASSERT_TRUE(QFileInfo::exists(lockFile)) << "a killed owner leaves its lock file";
    ProjectLock lock(project);
    EXPECT_EQ(lock.lock(), ProjectLock::Result::Taken);
}

TEST_F(LockFixture, ReleasedWhenDestroyed)
{
    {
        // The inner block ends the lock's life before the check below.
        ProjectLock lock(project);
        ASSERT_EQ(lock.lock(), ProjectLock::Result::Taken);
    }
    EXPECT_FALSE(QFileInfo::exists(lockFile));
}

// Unavailable is kept apart from Held because nobody else is writing. The long name has 250 + 5 =
// 255 characters, the usual limit for a file name, while its lock file would need 1 + 255 + 5 =
// 261.
TEST_F(LockFixture, NoLockWhereNoFileCanBeMade)
{
    // A project name as long as a file name may be: its lock file's name is longer.
    const QString cases[] = {tmp.filePath(QString(250, u'p') + QStringLiteral(".hygo")),
                             tmp.filePath(QStringLiteral("no such folder/site.hygo"))};
    for (const QString &path : cases) {
        ProjectLock lock(path);
        EXPECT_EQ(lock.lock(), ProjectLock::Result::Unavailable) << path.toStdString();
    }
    // Permission bits do not stop root, so the refusal expected below would not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any folder";
    // Without the write permission files in the folder can still be found, but no new one can be
    // created.
    ASSERT_TRUE(QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ProjectLock denied(project);
    EXPECT_EQ(denied.lock(), ProjectLock::Result::Unavailable);
    // Write permission is given back so that the temporary folder can be removed with its
    // contents.
    QFile::setPermissions(tmp.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
