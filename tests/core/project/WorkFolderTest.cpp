/*
 * These tests check how a ProjectStore claims, sweeps and gives up its numbered work folders
 * Hygo_0, Hygo_1 and so on, and what the user is told when it gets none. Beside each claimed
 * folder stands a lock file with the same name plus ".lock", so a second store that holds its
 * folder plays a running program, and a lock naming a dead process plays one that has ended. The
 * sweep and the claim both happen inside createWorkFolder, which is why the leftovers are laid out
 * before that call. The last tests turn to the working files in the folder and to saving when they
 * disagree with the project's counts.
 */
#include "support/StoreFixture.h"

#include "core/lang/LangIndex.h"
#include "core/project/PrivateFolder.h"
#include "core/project/ProjectTexts.h"

#include <QLockFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct WorkFolder : StoreFixture
{
    QString temp(const QString &name) const { return tmp.filePath(name); }

    // A folder with a file in it, as a program leaves it.
    void filledFolder(const QString &path) const
    {
        QDir().mkdir(path);
        writeBytes(path + "/TmpArchW.arch", "data");
    }

    // The lock of a program that has ended: its process is gone, the file stays.
    void deadLock(const QString &folder) const
    {
        // The child exits at once through _exit, so it runs none of the exit handlers it inherited
        // from the test program.
        const pid_t ended = ::fork();
        if (ended == 0)
            ::_exit(0);
        ASSERT_GT(ended, 0);
        // Waiting also reaps the child. Until then it would remain as a zombie whose process id
        // still exists, and the lock would look held.
        ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
        // QLockFile reads the process id, the application name and the host name from the first
        // three lines. An empty host name counts as this machine, so the process id can be checked
        // here.
        writeBytes(folder + ".lock", QByteArray::number(ended) + "\nhygo\n\n");
    }

    // Sets the last-write time of path and of every entry in it a week and a day back.
    static void ageByAWeek(const QString &path)
    {
        // Eight days are 8 * 24 * 3600 = 691200 seconds, safely past a limit of one week.
        const timespec t{QDateTime::currentSecsSinceEpoch() - 8 * 24 * 3600, 0};
        // utimensat takes two times, last access first and last change second; both get the same
        // value.
        const timespec times[] = {t, t};
        const QStringList entries = QDir(path).entryList(QDir::Files);
        for (const QString &entry : entries)
            ::utimensat(AT_FDCWD, QFile::encodeName(path + '/' + entry).constData(), times, 0);
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    }
};

// Returns the permission bits of the path itself, without following a link. The mask drops the
// file type but keeps the set-id and sticky bits, so a comparison with 0700 also fails on one of
// those. A missing path gives 0.
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

// A program left idle for a week still has its folder: only a folder whose program has gone is
// removed, whatever the age of its files.
TEST_F(WorkFolder, OnlyFoldersOfProgramsThatHaveGoneAreRemoved)
{
    // A second store in this same process plays the other running program. It must outlive the
    // checks below, as its lock is what protects Hygo_0.
    ProjectStore idle(prompts, view, texts);
    idle.setTempFolder(tmp.path());
    ASSERT_TRUE(idle.createWorkFolder());
    ASSERT_EQ(idle.workFolder(), temp("Hygo_0"));
    writeBytes(idle.archiveFileW(), "records");
    // Aged only after the folder is claimed and filled, since writing the records would renew the
    // times.
    ageByAWeek(idle.workFolder());

    filledFolder(temp("Hygo_1")); // no lock at all: an older program's, or one whose lock was lost
    filledFolder(temp("Hygo_2"));
    deadLock(temp("Hygo_2"));
    // Hygo_3 to Hygo_6 do not exist, so a sweep that stopped at the first missing name would leave
    // this folder behind.
    filledFolder(temp("Hygo_7"));
    deadLock(temp("Hygo_7"));

    // One call sweeps and then claims: Hygo_0 is locked and stays, 1, 2 and 7 are removed, and the
    // lowest free name, Hygo_1, is taken anew.
    ASSERT_TRUE(store.createWorkFolder());
    EXPECT_EQ(store.workFolder(), temp("Hygo_1"));
    EXPECT_TRUE(QDir(temp("Hygo_1")).isEmpty()) << "a new folder, not the old one's files";
    EXPECT_EQ(readBytes(idle.archiveFileW()), "records");
    EXPECT_FALSE(QFileInfo::exists(temp("Hygo_2")));
    EXPECT_FALSE(QFileInfo::exists(temp("Hygo_7"))) << "past a gap in the names too";
    EXPECT_FALSE(QFileInfo::exists(temp("Hygo_7.lock")));

    ASSERT_TRUE(store.createWorkFolder());
    EXPECT_EQ(store.workFolder(), temp("Hygo_1")) << "one folder for the whole run";

    store.removeWorkFolder();
    EXPECT_FALSE(QFileInfo::exists(temp("Hygo_1")));
    EXPECT_FALSE(QFileInfo::exists(temp("Hygo_1.lock"))) << "let go at the end";
    // A stale time of 0 means that no lock expires by age, and tryLock(0) does not wait. The
    // attempt therefore fails only because the process named in the lock is alive.
    QLockFile stillHeld(temp("Hygo_0.lock"));
    stillHeld.setStaleLockTime(0);
    EXPECT_FALSE(stillHeld.tryLock(0));
}

// Clearing never follows a link and deletes nothing but regular files.
TEST_F(WorkFolder, TheSweepFollowsNoLinkAndDeletesOnlyRegularFiles)
{
    filledFolder(temp("victim"));
    // The link bears a work folder's name, so a sweep that went by names alone would empty the
    // victim through it.
    ASSERT_EQ(::symlink(QFile::encodeName(temp("victim")).constData(),
                        QFile::encodeName(temp("Hygo_0")).constData()),
              0);
    filledFolder(temp("Hygo_1"));
    QDir().mkdir(temp("Hygo_1/sub"));
    writeBytes(temp("Hygo_1/sub/inner"), "data");
    // This link sits inside a folder that really is swept. It must be left as it is, and so must
    // the file it points to.
    ASSERT_EQ(::symlink(QFile::encodeName(temp("victim/TmpArchW.arch")).constData(),
                        QFile::encodeName(temp("Hygo_1/link")).constData()),
              0);

    ASSERT_TRUE(store.createWorkFolder());
    // Hygo_0 is still a link, and Hygo_1 could not be removed because "sub" and "link" remain in
    // it. Both names stay taken, so the store moves on to Hygo_2.
    EXPECT_EQ(store.workFolder(), temp("Hygo_2"));
    EXPECT_TRUE(QFile::exists(temp("victim/TmpArchW.arch")));
    EXPECT_TRUE(QFileInfo(temp("Hygo_0")).isSymLink());
    EXPECT_FALSE(QFile::exists(temp("Hygo_1/TmpArchW.arch")));
    EXPECT_TRUE(QFile::exists(temp("Hygo_1/sub/inner")));
    EXPECT_TRUE(QFileInfo(temp("Hygo_1/link")).isSymLink());

    deleteFolderFiles(temp("Hygo_0")); // a link to a folder is not ours to clear, even when asked directly
    EXPECT_TRUE(QFile::exists(temp("victim/TmpArchW.arch")));
}

// Root may delete files whoever owns them, so file permissions cannot explain why the folder
// survives here: the store has to look at the owner itself.
TEST_F(WorkFolder, AnotherUsersFolderIsNeitherClearedNorTaken)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    filledFolder(temp("Hygo_0"));
    // Only the folder changes hands. The file inside still belongs to root, so the folder's owner
    // alone must be enough to hold the sweep off.
    ASSERT_EQ(::chown(QFile::encodeName(temp("Hygo_0")).constData(), 65534, 65534), 0);
    ASSERT_TRUE(store.createWorkFolder());
    EXPECT_EQ(store.workFolder(), temp("Hygo_1"));
    EXPECT_TRUE(QFile::exists(temp("Hygo_0/TmpArchW.arch")));
}

// A mask of 0 would leave new folders open to everybody, and 0777 would strip even the owner's
// rights. Getting 0700 in both cases means the mode cannot be left to the mask.
TEST_F(WorkFolder, TheFoldersArePrivateWhateverTheUmaskAndTheParentsEarlierMode)
{
    const QString parent = temp("user/hygo");
    for (mode_t mask : {mode_t(0), mode_t(022), mode_t(0777)}) {
        SCOPED_TRACE(mask);
        // The parent is made under the usual mask, before the tested one applies. Later rounds
        // find it in place with mode 0700, and the chmod opens it to 0755 again so that each round
        // starts alike.
        QDir().mkpath(parent);
        ::chmod(QFile::encodeName(parent).constData(), 0755);
        // The mask belongs to the whole process. It is put back before the first ASSERT, because a
        // failing ASSERT leaves the test at once and later tests would inherit the mask.
        const mode_t old = ::umask(mask);
        ProjectStore other(prompts, view, texts);
        other.setTempFolder(parent);
        const bool made = other.createWorkFolder();
        ::umask(old);
        ASSERT_TRUE(made);
        EXPECT_EQ(modeOf(parent), mode_t(0700));
        EXPECT_EQ(modeOf(other.workFolder()), mode_t(0700));
    }
}

// The parent is where another user could otherwise lie in wait: a link there, or a file, is refused.
TEST_F(WorkFolder, AParentThatIsNotThisUsersOwnFolderIsRefused)
{
    texts.setLanguage(LangEnglish);
    QDir().mkdir(temp("elsewhere"));
    ASSERT_EQ(::symlink(QFile::encodeName(temp("elsewhere")).constData(),
                        QFile::encodeName(temp("linked")).constData()),
              0);
    writeBytes(temp("file"), "x");
    for (const char *parent : {"linked", "file"}) {
        SCOPED_TRACE(parent);
        ProjectStore other(prompts, view, texts);
        other.setTempFolder(temp(parent));
        // The answers are given in the order the questions come: Cancel for the folder error, then
        // Ok for the message that there is no working folder.
        prompts.expect(Prompts::Button::Cancel);
        prompts.expect(Prompts::Button::Ok);
        EXPECT_FALSE(other.createWorkFolder());
        ASSERT_EQ(prompts.asked.size(), 2);
        EXPECT_EQ(prompts.asked[0].text, texts.text(ProjectTexts::FolderError) + '"' + temp(parent) + '"');
        EXPECT_EQ(prompts.asked[1].text, texts.text(ProjectTexts::NoWorkingFolder));
        // Emptied so that the count of 2 holds for the second parent too.
        prompts.asked.clear();
    }
    // Nothing was created through the link before the parent was refused.
    EXPECT_TRUE(QDir(temp("elsewhere")).isEmpty());
}

TEST_F(WorkFolder, TheParentIsTheSessionsRuntimeFolderElseTheUsersCache)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tmp.path()));
    EXPECT_EQ(userWorkFolderParent(), temp("hygo"));
    // A variable that is set but names a folder that does not exist is passed over, and the cache
    // folder is used instead.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temp("missing")));
    EXPECT_EQ(userWorkFolderParent(),
              QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/hygo");
    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST_F(WorkFolder, WhenEveryNameIsTakenNoProjectCanStart)
{
    texts.setLanguage(LangEnglish);
    // Empty plain files are enough to take the names Hygo_0 to Hygo_999. The sweep does not remove
    // them, as they are not folders.
    for (int n = 0; n < 1000; ++n)
        writeBytes(temp(QStringLiteral("Hygo_%1").arg(n)), QByteArray());
    // One Ok for each of the two calls below, which each show a single message.
    prompts.expect(Prompts::Button::Ok);
    prompts.expect(Prompts::Button::Ok);
    EXPECT_FALSE(store.createProject(project("a.hygo")));
    // The project file does not exist either, yet the only complaint is about the work folder, so
    // the folder is obtained before the project is read.
    EXPECT_FALSE(store.openProject(project("a.hygo")));
    EXPECT_TRUE(store.workFolder().isEmpty());
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_EQ(prompts.asked[0].text, texts.text(ProjectTexts::NoWorkingFolder));
    EXPECT_EQ(prompts.asked[0].icon, Prompts::Icon::None);
    EXPECT_FALSE(QFile::exists(project("a.hygo")));
}

TEST_F(WorkFolder, ClearingKeepsSubfoldersAndRemovingEndsTheFolder)
{
    openNew();
    setState("c", 1, 1);
    store.history().pushUndo("u", "r", "uh", "rh");
    QDir(store.workFolder()).mkdir("keep");

    store.clearWorkFolder();
    EXPECT_EQ(QDir(store.workFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"keep"});

    // The subfolder has to go first: a folder that still holds one cannot be removed.
    QDir(store.workFolder()).rmdir("keep");
    writeBytes(store.archiveFileW(), "x");
    store.removeWorkFolder();
    EXPECT_FALSE(QFileInfo::exists(store.workFolder()));
}

// Working files that no longer hold what the header counts (cut short or replaced behind the
// store's back) are never packed: the project on disk stays whole.
TEST_F(WorkFolder, SaveRefusesWorkingFilesThatDoNotMatchTheCounts)
{
    texts.setLanguage(LangEnglish);
    openNew();
    // The counts are 20 moisture and 3 calibration records. The cases below write 2 and 4 instead,
    // or delete the file.
    setState("comment", 20, 3);
    ASSERT_TRUE(store.saveProject(store.projectFile()));
    const QByteArray saved = readBytes(store.projectFile());

    // Each case spoils one working file. Empty bytes stand for deleting the file rather than
    // emptying it.
    const struct
    {
        const char *name;
        QString file;
        QByteArray bytes;
    } cases[] = {
        {"moisture records cut short", store.archiveFileW(), makeRecords(2, true)},
        {"calibration records added", store.archiveFileGrad(), makeRecords(4, false)},
        {"a record file gone", store.archiveFileW(), QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Kept so that the file can be restored at the end of the round; otherwise the next case
        // would start with two faults.
        const QByteArray before = readBytes(c.file);
        if (c.bytes.isEmpty())
            QFile::remove(c.file);
        else
            writeBytes(c.file, c.bytes);
        EXPECT_FALSE(store.saveProject(store.projectFile()));
        EXPECT_EQ(store.saveError(), texts.text(ProjectTexts::WorkingFilesMismatch));
        // The project file is compared byte for byte, so a refused save may not even rewrite it.
        EXPECT_EQ(readBytes(store.projectFile()), saved);
        writeBytes(c.file, before);
    }
    // With the files restored the same store saves again, and the earlier error text is cleared by
    // the success.
    EXPECT_TRUE(store.saveProject(store.projectFile()));
    EXPECT_TRUE(store.saveError().isEmpty());
}
