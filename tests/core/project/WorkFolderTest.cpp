#include "support/StoreFixture.h"

#include "core/lang/LangIndex.h"
#include "core/project/PrivateFolder.h"
#include "core/project/ProjectTexts.h"

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 Hour = 3600;
constexpr qint64 Day = 24 * Hour;

struct WorkFolder : StoreFixture
{
    const QDateTime now = QDateTime::currentDateTimeUtc();

    void SetUp() override
    {
        StoreFixture::SetUp();
        store.setClock([this] { return now; });
    }

    QString temp(const QString &name) const { return tmp.filePath(name); }

    // Sets the last-write time of path itself (a link, not its target) to age seconds before now.
    void age(const QString &path, qint64 seconds) const
    {
        const timespec t{now.toSecsSinceEpoch() - seconds, 0};
        const timespec times[] = {t, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0)
            << path.toStdString();
    }

    void file(const QString &path, qint64 ageSeconds) const
    {
        writeBytes(path, "data");
        age(path, ageSeconds);
    }

    // A folder left by an earlier run: made, filled by the caller, and last written ageSeconds ago.
    void leftFolder(const QString &path, const std::function<void()> &fill, qint64 ageSeconds) const
    {
        QDir().mkdir(path);
        fill();
        age(path, ageSeconds);
    }
};

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

TEST_F(WorkFolder, TheClearingPassRemovesOnlyStaleFoldersAndTheChoiceTakesTheFirstFreeName)
{
    leftFolder(
        temp("Hygo_0"), [&] { file(temp("Hygo_0/TmpArchW.arch"), Hour); }, Hour);
    leftFolder(
        temp("Hygo_1"),
        [&] {
            file(temp("Hygo_1/TmpArchW.arch"), 8 * Day);
            file(temp("Hygo_1/Undo01"), 30 * Day);
        },
        8 * Day);

    store.createWorkFolder();
    EXPECT_EQ(store.workFolder(), temp("Hygo_1"));
    EXPECT_TRUE(QDir(temp("Hygo_1")).isEmpty()) << "a new folder, not the old one";
    EXPECT_TRUE(QFile::exists(temp("Hygo_0/TmpArchW.arch")));
    EXPECT_FALSE(QFile::exists(temp("Hygo_2")));

    store.createWorkFolder();
    EXPECT_EQ(store.workFolder(), temp("Hygo_1")) << "one folder for the whole run";
}

TEST_F(WorkFolder, TheClearingPassStopsAtTheFirstMissingName)
{
    QDir().mkdir(temp("Hygo_1"));
    file(temp("Hygo_1/old"), 8 * Day);
    store.createWorkFolder();
    EXPECT_EQ(store.workFolder(), temp("Hygo_0"));
    EXPECT_TRUE(QFile::exists(temp("Hygo_1/old")));
}

TEST_F(WorkFolder, AFolderIsStaleOnlyWhenEveryEntryIsOlderThanTheLimit)
{
    struct Case
    {
        const char *name;
        qint64 youngest;
        qint64 folderAge; // the folder's own last write
        int days;
        bool removed;
    };
    const Case cases[] = {
        {"an hour old", Hour, 100 * Day, 7, false},
        {"exactly seven days", 7 * Day, 100 * Day, 7, false},
        {"seven days and a second", 7 * Day + 1, 100 * Day, 7, true},
        {"old entries in a folder written an hour ago", 100 * Day, Hour, 7, false},
        {"young, but no limit", 0, 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = temp("stale");
        leftFolder(
            folder,
            [&] {
                file(folder + "/a", 100 * Day);
                file(folder + "/b", c.youngest);
                file(folder + "/c", 100 * Day);
            },
            c.folderAge);
        EXPECT_EQ(deleteStaleFolder(folder, c.days, now), c.removed);
        EXPECT_EQ(QFileInfo::exists(folder), !c.removed);
        EXPECT_EQ(QFileInfo::exists(folder + "/b"), !c.removed);
        QDir(folder).removeRecursively();
    }
}

// Two copies starting at once: the folder one has just made, still empty, is not the other's to sweep.
TEST_F(WorkFolder, AFolderJustMadeByAnotherCopyIsNotSwept)
{
    QDir().mkdir(temp("Hygo_0"));
    ProjectStore other(prompts, view, texts);
    other.setTempFolder(tmp.path());
    other.setClock([this] { return now; });
    other.createWorkFolder();
    EXPECT_EQ(other.workFolder(), temp("Hygo_1"));
    EXPECT_TRUE(QFileInfo(temp("Hygo_0")).isDir());
}

// The temporary folder is shared: clearing never follows a link and deletes nothing but regular files.
TEST_F(WorkFolder, TheClearingPassFollowsNoLinkAndDeletesOnlyRegularFiles)
{
    QDir().mkdir(temp("victim"));
    file(temp("victim/precious"), 100 * Day);
    ASSERT_EQ(::symlink(QFile::encodeName(temp("victim")).constData(),
                        QFile::encodeName(temp("Hygo_0")).constData()),
              0);
    age(temp("Hygo_0"), 100 * Day);

    QDir().mkdir(temp("Hygo_1"));
    file(temp("Hygo_1/old"), 100 * Day);
    QDir().mkdir(temp("Hygo_1/sub"));
    file(temp("Hygo_1/sub/inner"), 100 * Day);
    age(temp("Hygo_1/sub"), 100 * Day);
    ASSERT_EQ(::symlink(QFile::encodeName(temp("victim/precious")).constData(),
                        QFile::encodeName(temp("Hygo_1/link")).constData()),
              0);
    age(temp("Hygo_1/link"), 100 * Day);
    age(temp("Hygo_1"), 100 * Day);

    store.createWorkFolder();
    EXPECT_EQ(store.workFolder(), temp("Hygo_2"));
    EXPECT_TRUE(QFile::exists(temp("victim/precious")));
    EXPECT_TRUE(QFileInfo(temp("Hygo_0")).isSymLink());
    EXPECT_FALSE(QFile::exists(temp("Hygo_1/old")));
    EXPECT_TRUE(QFile::exists(temp("Hygo_1/sub/inner")));
    EXPECT_TRUE(QFileInfo(temp("Hygo_1/link")).isSymLink());

    deleteFolderFiles(temp("Hygo_0")); // a link to a folder is not ours to clear, even when asked directly
    EXPECT_TRUE(QFile::exists(temp("victim/precious")));
}

TEST_F(WorkFolder, AnotherUsersFolderIsNeitherClearedNorTaken)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    QDir().mkdir(temp("Hygo_0"));
    file(temp("Hygo_0/old"), 100 * Day);
    ASSERT_EQ(::chown(QFile::encodeName(temp("Hygo_0")).constData(), 65534, 65534), 0);
    store.createWorkFolder();
    EXPECT_EQ(store.workFolder(), temp("Hygo_1"));
    EXPECT_TRUE(QFile::exists(temp("Hygo_0/old")));
}

TEST_F(WorkFolder, TheWorkingFolderIsPrivateWhateverTheUmask)
{
    for (mode_t mask : {mode_t(0), mode_t(022), mode_t(0777)}) {
        SCOPED_TRACE(mask);
        const mode_t old = ::umask(mask);
        ProjectStore other(prompts, view, texts);
        other.setTempFolder(tmp.path());
        other.createWorkFolder();
        ::umask(old);
        ASSERT_FALSE(other.workFolder().isEmpty());
        EXPECT_EQ(modeOf(other.workFolder()), mode_t(0700));
    }
}

TEST_F(WorkFolder, WhenEveryNameIsTakenNoProjectCanStart)
{
    texts.setLanguage(LangEnglish);
    for (int n = 0; n < 1000; ++n)
        writeBytes(temp(QStringLiteral("Hygo_%1").arg(n)), QByteArray());
    prompts.expect(Prompts::Button::Ok);
    prompts.expect(Prompts::Button::Ok);
    EXPECT_FALSE(store.createProject(project("a.hygo")));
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

    QDir(store.workFolder()).rmdir("keep");
    writeBytes(store.archiveFileW(), "x");
    store.removeWorkFolder();
    EXPECT_FALSE(QFileInfo::exists(store.workFolder()));
}
