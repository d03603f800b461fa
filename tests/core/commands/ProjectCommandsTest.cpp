/*
 * Drives the project commands from the dialog to the file on disk, with a real store, comment
 * editor and recent list working in a temporary folder. Window plays the interfaces of the main
 * window and RecordingProjectView notes what the store and commands show. A test queues file names
 * and button answers, runs a command, and then compares the open project, the files, the status
 * lines and the recent items. Answers are used up in order, and TearDown() fails a test that
 * leaves some over. The last tests hold the project's lock from a second ProjectLock or another
 * process to see who may write.
 */
#include "support/LockHolder.h"
#include "support/StoreFixture.h"

#include "core/commands/ProjectCommands.h"
#include "core/lang/LangIndex.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/ApplicationTitle.h"
#include "core/project/ProjectFileName.h"
#include "core/project/ProjectLock.h"
#include "core/settings/RecentProjects.h"
#include "core/settings/Settings.h"
#include "core/tables/CommentEditor.h"

#include <cstdio>

#include <unistd.h>

namespace {

// Plays four interfaces at once, so the commands, the recent list and the comment editor all work
// on the same folder, items and memos.
struct Window : ProjectCommandsView, RecentProjectsView, CommentMemos, OneShotTimer
{
    QString folder;
    // Counts the calls of relayout(), so a test can tell that the window was laid out once and not
    // repeatedly.
    int resizes = 0;
    QString items[RecentProjects::Items];
    QString memos[3];
    bool timerActive = false;
    // Has to be set before setMemoText() is first called; SetUp() does so, because the editor
    // itself is built from this window.
    CommentEditor *editor = nullptr;

    void relayout() override { ++resizes; }
    QString projectsFolder() override { return folder; }
    void setProjectItem(int k, const QString &path) override { items[k] = path; }
    void setClearEnabled(bool) override {}
    void setProjectsFolder(const QString &f) override { folder = f; }
    void setStatusBarGeneral(const QString &) override {}
    QString memoText(CommentMemo m) override { return memos[int(m)]; }
    void setMemoText(CommentMemo m, const QString &text) override
    {
        // Stored before the editor is told, so that memoText() already gives the new text. The
        // call imitates a text box that reports a change even when the program fills it.
        memos[int(m)] = text;
        editor->commentEdited(m);
    }
    // The timer does not fire by itself. A comment waiting for it is stored when a command asks
    // for that, which is what the save test relies on.
    void start(int) override { timerActive = true; }
    void stop() override { timerActive = false; }
    bool isActive() const override { return timerActive; }
};

// The order of the members matters: the store needs the prompts, view and texts above it, and the
// commands at the end need nearly everything before them.
struct CommandFixture : ::testing::Test
{
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    RecordingProjectView view;
    TextCatalogue texts{LangEnglish};
    ProjectStore store{prompts, view, texts};
    Window window;
    Settings settings{tmp.filePath(QStringLiteral("Hygo.ini"))};
    CommentEditor comments{store, window, window};
    RecentProjects recent{settings, window, texts};
    ProjectCommands commands{store, view, window, prompts, comments, recent};

    void SetUp() override
    {
        // The store's working files go into the temporary folder too, beside the "projects" folder
        // the dialogs start in.
        store.setTempFolder(tmp.path());
        QDir(tmp.path()).mkdir(QStringLiteral("projects"));
        window.folder = tmp.filePath(QStringLiteral("projects"));
        window.editor = &comments;
        // The text looked up for a failed write; the save test expects it as the first line of the
        // message.
        view.lang.insert(QStringLiteral("ErrWriteFile"), QStringLiteral("Write error"));
        // The recording view has no memos, so it hands the request to fill them to the comment
        // editor, which writes into window.
        view.onFillComment = [this] { comments.fillMemoComment(); };
    }
    void TearDown() override
    {
        // An answer left over means that a question the test expected was not asked.
        EXPECT_EQ(prompts.unanswered(), 0);
        EXPECT_TRUE(prompts.files.isEmpty()) << "a file dialog was expected";
    }
    QString project(const QString &name) const { return tmp.filePath(QStringLiteral("projects/") + name); }

    // A project file with records and a project comment, made through the store.
    void makeProject(const QString &path, int countW, int countGrad)
    {
        // newProject() asks for its file through the dialog, so the answer has to be waiting.
        prompts.files.enqueue(path);
        commands.newProject();
        // The records go straight into the archive files, past the code that would count them, so
        // the counts are set by hand below and must match.
        writeBytes(store.archiveFileW(), makeRecords(countW, true));
        writeBytes(store.archiveFileGrad(), makeRecords(countGrad, false));
        store.setCountW(quint32(countW));
        store.setCountGrad(quint32(countGrad));
        // A failing ASSERT leaves this helper alone, not the test that called it.
        ASSERT_TRUE(store.saveProject(path));
        // Closed again so that a test opens the file itself, with the lock free and the status
        // list empty; statuses.value(0) is then the first line of the test's own doing.
        commands.closeCurrentProject();
        view.statuses.clear();
    }
};

} // namespace

TEST(ApplicationTitle, TitlesAndNames)
{
    // Without a project there is no name to mark, so the asterisk is left out although the state
    // is "modified".
    EXPECT_EQ(applicationTitle(QStringLiteral("HYGO"), QString(), true), QStringLiteral("HYGO"));
    EXPECT_EQ(applicationTitle(QStringLiteral("HYGO"), QStringLiteral("/p/site.hygo"), true),
              QStringLiteral("HYGO - site *"));
    EXPECT_EQ(applicationTitle(QStringLiteral("HYGO"), QStringLiteral("/p/site.hygo"), false),
              QStringLiteral("HYGO - site"));
    // The note stands between the name and the asterisk.
    EXPECT_EQ(applicationTitle(QStringLiteral("HYGO"), QStringLiteral("/p/site.hygo"), true,
                               QStringLiteral("[read-only]")),
              QStringLiteral("HYGO - site [read-only] *"));
    // One extension is taken off, not two.
    EXPECT_EQ(projectDisplayName(QStringLiteral("/p/a.hygo.hygo")), QStringLiteral("a.hygo"));
    // The extension is removed in lower case only, so a name in capitals is shown whole.
    EXPECT_EQ(projectDisplayName(QStringLiteral("/p/site.HYGO")), QStringLiteral("site.HYGO"));
    EXPECT_EQ(projectDisplayName(QStringLiteral("/p/plain")), QStringLiteral("plain"));
}

TEST_F(CommandFixture, TypedProjectPathGetsTheExtensionOnlyWhenItHasNone)
{
    // This file exists under its bare name, so typing "old" must find it. For "site1" there is no
    // such file, and it becomes "site1.hygo".
    writeBytes(project(QStringLiteral("old")), "a project saved without an extension");
    struct Case
    {
        QString typed;
        QString path;
    };
    const Case cases[] = {
        {project(QStringLiteral("site1")), project(QStringLiteral("site1.hygo"))},
        {project(QStringLiteral("site1.hygo")), project(QStringLiteral("site1.hygo"))},
        {project(QStringLiteral("site1.txt")), project(QStringLiteral("site1.txt"))},
        {project(QStringLiteral("old")), project(QStringLiteral("old"))},
        {QString(), QString()},
    };
    // An extension of another kind is left alone, and an empty path, as from a cancelled dialog,
    // stays empty and does not turn into ".hygo".
    for (const Case &c : cases)
        EXPECT_EQ(typedProjectPath(c.typed), c.path) << c.typed.toStdString();
}

// The New dialog comes back with ".hygo" appended until the name has that extension in any case.
TEST_F(CommandFixture, NewInsistsOnTheExtension)
{
    // Takes number 0, so the dialog has to offer NewProject1.
    writeBytes(project(QStringLiteral("NewProject0.hygo")), "taken");
    prompts.files.enqueue(project(QStringLiteral("report.txt")));
    prompts.files.enqueue(project(QStringLiteral("Site.HyGo")));
    commands.newProject();
    ASSERT_EQ(prompts.choices.size(), 2);
    // The next free name is offered.
    EXPECT_EQ(prompts.choices[0].fileName, QStringLiteral("NewProject1.hygo"));
    EXPECT_EQ(prompts.choices[0].defaultSuffix, QStringLiteral("hygo"));
    EXPECT_EQ(prompts.choices[0].folder, tmp.filePath(QStringLiteral("projects")));
    EXPECT_EQ(prompts.choices[0].filter,
              QStringLiteral("Projects files (*.hygo)|*.hygo|All files (*.*)|*.*"));
    // The second dialog starts from the refused name with the extension added: "report.txt"
    // becomes "report.txt.hygo".
    EXPECT_EQ(prompts.choices[1].fileName, project(QStringLiteral("report.txt.hygo")));
    EXPECT_EQ(store.projectFile(), project(QStringLiteral("Site.HyGo")));
    EXPECT_TRUE(QFileInfo::exists(project(QStringLiteral("Site.HyGo"))));
    // The status line keeps "Site.HyGo" whole, as the display name loses its extension only when
    // it is written in lower case.
    EXPECT_EQ(view.statuses.value(0), QStringLiteral("New project created \"Site.HyGo\""));
    EXPECT_EQ(window.items[0], project(QStringLiteral("Site.HyGo")));
    EXPECT_EQ(window.resizes, 1);
}

TEST_F(CommandFixture, CancelPathsChangeNothing)
{
    makeProject(project(QStringLiteral("site.hygo")), 2, 1);
    prompts.files.enqueue(project(QStringLiteral("site.hygo")));
    commands.chooseAndOpenProject();
    // Set directly and reported by hand below, as a user's typing would be.
    window.memos[0] = QStringLiteral("typed");
    comments.commentEdited(CommentMemo::Project);
    // The cases below are about not losing changes, so they mean nothing unless there is one.
    ASSERT_TRUE(store.isModified());
    const QByteArray file = readBytes(project(QStringLiteral("site.hygo")));
    view.statuses.clear();

    struct Case
    {
        const char *name;
        std::function<void()> script;
        std::function<void()> run;
    };
    // Each case queues its answers in script and then runs one command. They share one open,
    // modified project, and since none may alter it, every case starts from the same state.
    const QList<Case> cases{
        {"new: cancel the unsaved-changes question", [&] { prompts.expect(Prompts::Button::Cancel); },
         [&] { commands.newProject(); }},
        {"new: no, then cancel the dialog",
         [&] {
             prompts.expect(Prompts::Button::No);
             prompts.files.enqueue(std::nullopt);
         },
         [&] { commands.newProject(); }},
        {"new: no, then decline to overwrite an existing file",
         [&] {
             // The first No declines to save, the second declines to overwrite. Saying No to
             // saving must not drop the changes yet, because the command can still be called off.
             prompts.expect(Prompts::Button::No);
             writeBytes(project(QStringLiteral("other.hygo")), "an older project");
             prompts.files.enqueue(project(QStringLiteral("other.hygo")));
             prompts.expect(Prompts::Button::No);
         },
         [&] {
             commands.newProject();
             // Only the store asks about the existing file; the dialog does not ask as well.
             EXPECT_FALSE(prompts.choices.last().confirmOverwrite);
             EXPECT_EQ(readBytes(project(QStringLiteral("other.hygo"))), QByteArray("an older project"));
         }},
        {"open: cancel the question", [&] { prompts.expect(Prompts::Button::Cancel); },
         [&] { commands.chooseAndOpenProject(); }},
        {"open: no, cancel the dialog",
         [&] {
             prompts.expect(Prompts::Button::No);
             prompts.files.enqueue(std::nullopt);
         },
         [&] { commands.chooseAndOpenProject(); }},
        {"reopen a missing file: cancel the dialog",
         [&] {
             // The question about changes comes first, then the dialog that stands in for the
             // missing file.
             prompts.expect(Prompts::Button::No);
             prompts.files.enqueue(std::nullopt);
         },
         [&] { commands.openRecentProject(project(QStringLiteral("gone.hygo"))); }},
        {"save as: cancel the dialog", [&] { prompts.files.enqueue(std::nullopt); },
         [&] { commands.saveProjectAs(); }},
        {"close: cancel", [&] { prompts.expect(Prompts::Button::Cancel); },
         [&] { commands.closeCurrentProject(); }},
        {"delete: no", [&] { prompts.expect(Prompts::Button::No); },
         [&] { commands.deleteCurrentProject(); }},
        {"delete: cancel", [&] { prompts.expect(Prompts::Button::Cancel); },
         [&] { commands.deleteCurrentProject(); }},
    };
    for (const Case &c : cases) {
        c.script();
        c.run();
        EXPECT_EQ(store.projectFile(), project(QStringLiteral("site.hygo"))) << c.name;
        // Still modified, so the typed comment is neither lost nor quietly saved by a command that
        // was cancelled.
        EXPECT_TRUE(store.isModified()) << c.name;
        EXPECT_EQ(window.memos[0], QStringLiteral("typed")) << c.name;
        EXPECT_EQ(readBytes(project(QStringLiteral("site.hygo"))), file) << c.name;
        EXPECT_TRUE(view.statuses.isEmpty()) << c.name;
        // Checked in each round as well, because an answer left over would be taken by the next
        // case and blamed on it.
        EXPECT_EQ(prompts.unanswered(), 0) << c.name;
    }
}

TEST_F(CommandFixture, OpenShowsTheCountsOnTheStatusLine)
{
    makeProject(project(QStringLiteral("site.hygo")), 12, 3);
    prompts.files.enqueue(project(QStringLiteral("site.hygo")));
    // Forgets the calls made while the project was prepared, so that "clear W" can only come from
    // this opening.
    view.calls.clear();
    commands.chooseAndOpenProject();
    // The counts are those given to makeProject(): 12 records of W and 3 of Grad.
    EXPECT_EQ(view.statuses.value(0), QStringLiteral("Opened project \"site\" (12 + 3 records)"));
    EXPECT_EQ(prompts.unanswered(), 0);
    // Filling the memos reports an edit just as typing does, and opening a project must not count
    // that as a change.
    EXPECT_FALSE(store.isModified());
    EXPECT_TRUE(view.calls.contains(QStringLiteral("clear W")));
    EXPECT_EQ(window.items[0], project(QStringLiteral("site.hygo")));

    // A damaged file: its own message, and the project that was open stays open and shown.
    writeBytes(project(QStringLiteral("bad.hygo")), QByteArray(7, 'x'));
    prompts.files.enqueue(project(QStringLiteral("bad.hygo")));
    // Given without a text, so the test fixes the button and leaves the wording of the message
    // open.
    prompts.expect(Prompts::Button::Ok);
    view.calls.clear();
    commands.chooseAndOpenProject();
    EXPECT_EQ(store.projectFile(), project(QStringLiteral("site.hygo")));
    // The tables were not cleared, so the damaged file was found out before the view of the open
    // project was touched.
    EXPECT_FALSE(view.calls.contains(QStringLiteral("clear W")));
}

TEST_F(CommandFixture, RussianCountsWord)
{
    // The count of 21 is chosen for Russian grammar: numbers ending in 1, except 11, take the
    // singular "запись".
    makeProject(project(QStringLiteral("site.hygo")), 2, 21);
    texts.setLanguage(LangRussian);
    prompts.files.enqueue(project(QStringLiteral("site.hygo")));
    commands.chooseAndOpenProject();
    EXPECT_EQ(view.statuses.value(0), QStringLiteral("Открыт проект \"site\" (2 + 21 запись)"));
}

TEST_F(CommandFixture, ReopenOffersTheDialogForAMissingFile)
{
    makeProject(project(QStringLiteral("site.hygo")), 1, 0);
    // Answers the dialog that appears because "moved.hygo" does not exist.
    prompts.files.enqueue(project(QStringLiteral("site.hygo")));
    commands.openRecentProject(project(QStringLiteral("moved.hygo")));
    // The first choice was made by makeProject(), the second by the missing file, which the dialog
    // offers as its starting name.
    ASSERT_EQ(prompts.choices.size(), 2);
    EXPECT_EQ(prompts.choices[1].fileName, project(QStringLiteral("moved.hygo")));
    EXPECT_EQ(store.projectFile(), project(QStringLiteral("site.hygo")));
}

TEST_F(CommandFixture, SaveAsToANameWithoutExtension)
{
    makeProject(project(QStringLiteral("site.hygo")), 1, 0);
    prompts.files.enqueue(project(QStringLiteral("site.hygo")));
    commands.chooseAndOpenProject();
    // A copy of the recent list, to check that the new name is put in front and the old one moves
    // down by one.
    const QStringList before(std::begin(window.items), std::end(window.items));
    prompts.files.enqueue(project(QStringLiteral("copy")));
    commands.saveProjectAs();
    EXPECT_EQ(prompts.choices.last().fileName, project(QStringLiteral("site.hygo")));
    EXPECT_EQ(prompts.choices.last().defaultSuffix, QStringLiteral("hygo"));
    // The extension is added before anything is written, so no file is left under the bare name.
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("copy"))));
    EXPECT_TRUE(QFileInfo::exists(project(QStringLiteral("copy.hygo"))));
    EXPECT_EQ(store.projectFile(), project(QStringLiteral("copy.hygo")));
    // Both names are needed here, so the old one has to be remembered before the store switches to
    // the new file.
    EXPECT_EQ(view.statuses.last(), QStringLiteral("Project \"site\" saved as \"copy\""));
    // The new name heads the recent list.
    EXPECT_EQ(window.items[0], project(QStringLiteral("copy.hygo")));
    EXPECT_EQ(window.items[1], before[0]);

    // Open finds it by the name typed without the extension.
    commands.closeCurrentProject();
    // No file is called "copy", so the typed name is completed to "copy.hygo", which exists.
    prompts.files.enqueue(project(QStringLiteral("copy")));
    commands.chooseAndOpenProject();
    EXPECT_EQ(store.projectFile(), project(QStringLiteral("copy.hygo")));
}

TEST_F(CommandFixture, NewAsksOnceAndOnlyAboutChanges)
{
    makeProject(project(QStringLiteral("site.hygo")), 1, 0);
    prompts.files.enqueue(project(QStringLiteral("site.hygo")));
    commands.chooseAndOpenProject();
    // Unchanged: no question before the dialog.
    const qsizetype asked = prompts.asked.size();
    prompts.files.enqueue(std::nullopt);
    commands.newProject();
    // Compared with the number before the command, since preparing the project may have asked
    // questions of its own.
    EXPECT_EQ(prompts.asked.size(), asked);

    window.memos[0] = QStringLiteral("typed");
    comments.commentEdited(CommentMemo::Project);
    // Yes saves the open project first, and then the dialog for the new one appears.
    prompts.expect(Prompts::Button::Yes);
    prompts.files.enqueue(project(QStringLiteral("next.hygo")));
    commands.newProject();
    // Exactly one more question: once answered, it is not repeated when the old project gives way
    // to the new.
    ASSERT_EQ(prompts.asked.size(), asked + 1);
    EXPECT_EQ(prompts.asked.last().text, QStringLiteral("Data has changed. Do you want to save changes?"));
    EXPECT_FALSE(store.isModified());
    EXPECT_EQ(store.projectFile(), project(QStringLiteral("next.hygo")));
}

TEST_F(CommandFixture, SaveStoresPendingCommentsAndReportsFailure)
{
    makeProject(project(QStringLiteral("site.hygo")), 1, 0);
    prompts.files.enqueue(project(QStringLiteral("site.hygo")));
    commands.chooseAndOpenProject();
    window.memos[0] = QStringLiteral("note");
    comments.commentEdited(CommentMemo::Project);
    // Saves right after the edit, while the comment may still be waiting for the timer, so the
    // command itself has to store it first.
    commands.saveCurrentProject();
    EXPECT_FALSE(window.timerActive);
    EXPECT_FALSE(store.isModified());
    EXPECT_EQ(view.statuses.last(), QStringLiteral("Project saved"));
    // Proves that the pending text got into the file and not just into the store.
    EXPECT_TRUE(readBytes(project(QStringLiteral("site.hygo"))).contains("Comment=note"));

    // A folder where the file should be: the retry question, then the write error.
    store.setProjectFile(tmp.filePath(QStringLiteral("projects")));
    // Cancel ends the offer to try again, and Ok then closes the message with the error.
    prompts.expect(Prompts::Button::Cancel);
    prompts.expect(Prompts::Button::Ok);
    commands.saveCurrentProject();
    ASSERT_FALSE(store.saveError().isEmpty()) << "the reason the system gave";
    // The message is the translated heading, a line break, and the system's own reason.
    EXPECT_EQ(prompts.asked.last().text, QStringLiteral("Write error\n") + store.saveError());
}

TEST_F(CommandFixture, CloseAndDelete)
{
    // No project: nothing to close, nothing to say.
    commands.closeCurrentProject();
    EXPECT_TRUE(view.statuses.isEmpty());

    makeProject(project(QStringLiteral("site.hygo")), 1, 0);
    // makeProject() clears the status lines, so the last one checked below belongs to the
    // deletion.
    EXPECT_EQ(view.statuses.size(), 0);
    prompts.files.enqueue(project(QStringLiteral("site.hygo")));
    commands.chooseAndOpenProject();
    // Moves off row 0, so that the return to row 0 after the deletion can be seen.
    comments.selectCell(ProjectTable::W, 1);
    prompts.expect(Prompts::Button::Yes);
    commands.deleteCurrentProject();
    EXPECT_EQ(prompts.asked.last().icon, Prompts::Icon::Warning);
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("site.hygo"))));
    EXPECT_FALSE(store.isOpen());
    // The deleted project is dropped from the recent list, where it was the sole entry.
    EXPECT_EQ(window.items[0], QString());
    EXPECT_EQ(comments.currentRowW(), 0);
    EXPECT_EQ(view.statuses.last(), QStringLiteral("Project \"site\" deleted"));

    commands.deleteCurrentProject(); // nothing open: no question
}

TEST_F(CommandFixture, FailedSaveAsKeepsTheProjectOnItsFile)
{
    makeProject(project(QStringLiteral("site.hygo")), 1, 0);
    prompts.files.enqueue(project(QStringLiteral("site.hygo")));
    commands.chooseAndOpenProject();
    view.statuses.clear();
    // The folder does not exist, so the file cannot be made there.
    prompts.files.enqueue(project(QStringLiteral("no such folder/copy.hygo")));
    prompts.expect(Prompts::Button::Cancel); // the question to try the file again
    prompts.expect(Prompts::Button::Ok);     // the write error
    commands.saveProjectAs();
    // The store takes the new name only after a successful write; otherwise the next Save would go
    // to a file that was not made.
    EXPECT_EQ(store.projectFile(), project(QStringLiteral("site.hygo")));
    EXPECT_TRUE(view.statuses.isEmpty());
    EXPECT_EQ(prompts.unanswered(), 0);
}

namespace {

// Whether another writer could take the project's lock now, as hygo-cli would try.
bool isFree(const QString &path)
{
    // A lock object of its own is refused while the store holds the project, even within one
    // process. If it does get the lock, it gives it up on return, so asking leaves the project
    // free.
    ProjectLock other(path);
    return other.lock() == ProjectLock::Result::Taken;
}

} // namespace

TEST_F(CommandFixture, TheWindowHoldsTheLockOfTheProjectItHasOpen)
{
    const QString site = project(QStringLiteral("site.hygo"));
    const QString copy = project(QStringLiteral("copy.hygo"));
    const QString next = project(QStringLiteral("next.hygo"));
    makeProject(site, 2, 0);
    EXPECT_TRUE(isFree(site)) << "released on Close";

    prompts.files.enqueue(site);
    commands.chooseAndOpenProject();
    // The check just before took the lock and let it go, so the window gets it and opens the
    // project for writing.
    EXPECT_FALSE(store.isReadOnly());
    EXPECT_FALSE(isFree(site));
    // Opening it again keeps the lock it has.
    prompts.files.enqueue(site);
    commands.chooseAndOpenProject();
    EXPECT_FALSE(store.isReadOnly());
    EXPECT_FALSE(isFree(site));

    prompts.files.enqueue(copy);
    // The lock follows the project: the new file is locked and the old one is free for others,
    // although the window did not close it.
    ASSERT_TRUE(commands.saveProjectAs());
    EXPECT_TRUE(isFree(site)) << "moved to the new file on Save As";
    EXPECT_FALSE(isFree(copy));

    prompts.files.enqueue(next);
    commands.newProject();
    EXPECT_TRUE(isFree(copy)) << "released for the next project";
    EXPECT_FALSE(isFree(next));

    prompts.files.enqueue(site);
    commands.chooseAndOpenProject();
    EXPECT_TRUE(isFree(next));
    // Cleaning up the work folder is enough to free the project, with no Close before it.
    store.removeWorkFolder();
    EXPECT_TRUE(isFree(site)) << "released at exit";
}

TEST_F(CommandFixture, AProjectAnotherProgramWritesOpensReadOnlyOrNotAtAll)
{
    const QString first = project(QStringLiteral("first.hygo"));
    const QString site = project(QStringLiteral("site.hygo"));
    // Stays open during the first attempt, so the test can show that a cancelled question leaves
    // it in place.
    makeProject(first, 1, 0);
    makeProject(site, 3, 1);
    const QByteArray saved = readBytes(site);
    prompts.files.enqueue(first);
    commands.chooseAndOpenProject();

    // Holds the lock from another process until the end of the test, so everything below meets a
    // project that is being written elsewhere.
    LockHolder holder(site);
    ASSERT_TRUE(holder.held());
    // Just the beginning of the question. What follows "on " is left open here, and the end of the
    // text is checked on its own below.
    const QString question =
        QStringLiteral("The project \"site\" is open for writing in hold-project-lock (process %1 on ")
            .arg(holder.pid());
    prompts.files.enqueue(site);
    prompts.expect(question, Prompts::Button::Cancel);
    view.calls.clear();
    commands.chooseAndOpenProject();
    // Cancel is preselected, so pressing Enter by habit does not open the project.
    EXPECT_EQ(prompts.asked.last().preset, Prompts::Button::Cancel);
    EXPECT_TRUE(prompts.asked.last().text.endsWith(QStringLiteral(").\nOpen it read-only?")));
    EXPECT_EQ(store.projectFile(), first) << "cancelled: the open project stays open and shown";
    EXPECT_FALSE(view.calls.contains(QStringLiteral("clear W")));

    prompts.files.enqueue(site);
    prompts.expect(question, Prompts::Button::Yes);
    commands.chooseAndOpenProject();
    ASSERT_EQ(store.projectFile(), site);
    EXPECT_TRUE(store.isReadOnly());
    EXPECT_EQ(view.statuses.last(), QStringLiteral("Opened project \"site\" (3 + 1 records), read-only"));
    // The lock of the first project is given up, though the one opened in its place could not be
    // locked.
    EXPECT_TRUE(isFree(first));

    // Looked at and commented; Save writes nothing there and offers another name; Delete refuses.
    window.memos[0] = QStringLiteral("seen");
    comments.commentEdited(CommentMemo::Project);
    // Save first explains itself, then opens the Save As dialog, which is cancelled here.
    prompts.expect(QStringLiteral("The project is open read-only; its file is not changed."),
                   Prompts::Button::Ok);
    prompts.files.enqueue(std::nullopt);
    commands.saveCurrentProject();
    // The refusal is the only thing shown: there is no question whether to delete.
    prompts.expect(QStringLiteral("The project is open read-only and cannot be deleted."),
                   Prompts::Button::Ok);
    commands.deleteCurrentProject();
    // Save As onto the file the other program holds is refused, naming it.
    prompts.files.enqueue(site);
    prompts.expect(QStringLiteral("The file \"%1\" is open for writing in hold-project-lock (process %2 on ")
                       .arg(site)
                       .arg(holder.pid()),
                   Prompts::Button::Ok);
    EXPECT_FALSE(commands.saveProjectAs());
    // Closing asks about the changes; Yes goes to Save As, and a cancelled dialog keeps it open.
    prompts.expect(QStringLiteral("Data has changed."), Prompts::Button::Yes);
    prompts.files.enqueue(std::nullopt);
    commands.closeCurrentProject();
    EXPECT_EQ(store.projectFile(), site);
    // After the save, the delete, the Save As and the close, the file is byte for byte what it
    // was.
    EXPECT_EQ(readBytes(site), saved);
    EXPECT_TRUE(QFileInfo::exists(site));

    // Save As to a free name: the project is the window's to write from then on.
    const QString copy = project(QStringLiteral("copy.hygo"));
    prompts.expect(QStringLiteral("The project is open read-only"), Prompts::Button::Ok);
    prompts.files.enqueue(copy);
    commands.saveCurrentProject();
    EXPECT_EQ(store.projectFile(), copy);
    // The new file is free and gets locked, which ends the read-only state without opening the
    // project again.
    EXPECT_FALSE(store.isReadOnly());
    EXPECT_FALSE(isFree(copy));
    // The comment typed while the project was read-only goes into the copy; the original stays as
    // it was.
    EXPECT_TRUE(readBytes(copy).contains("Comment=seen"));
    EXPECT_EQ(readBytes(site), saved);
}

TEST_F(CommandFixture, AProjectThatCannotBeWrittenOpensReadOnlyWithoutAQuestion)
{
    struct Case
    {
        const char *name;
        QString path;
        // Whether the case also holds for root, who is not stopped by the permission bits of a
        // file.
        bool asRoot;
    };
    // A project name as long as a file name may be leaves no room for the lock file's name.
    const Case cases[] = {
        {"no lock file can be made", project(QString(250, u'p') + QStringLiteral(".hygo")), true},
        {"a read-only file", project(QStringLiteral("kept.hygo")), false},
    };
    // In the first case the name has 250 + 5 = 255 characters, the usual limit for a file name on
    // Linux, so a longer name beside it cannot be created.
    for (const Case &c : cases) {
        // Printed and passed over, not failed, so the other case still runs.
        if (!c.asRoot && ::geteuid() == 0) {
            std::printf("skipped as root, who may write any file: %s\n", c.name);
            continue;
        }
        // Made under a short name: a save writes beside the target under a longer name.
        makeProject(project(QStringLiteral("made.hygo")), 2, 0);
        // Renaming needs no permission on the file itself, but it is done first so that the file
        // is complete and in place before it is made read-only.
        ASSERT_TRUE(QFile::rename(project(QStringLiteral("made.hygo")), c.path));
        if (!c.asRoot) {
            ASSERT_TRUE(QFile::setPermissions(c.path, QFileDevice::ReadOwner));
        }
        prompts.files.enqueue(c.path);
        // No answer for a question is queued: with no other writer to name, the project opens
        // read-only straight away.
        commands.chooseAndOpenProject();
        EXPECT_EQ(store.projectFile(), c.path) << c.name;
        EXPECT_TRUE(store.isReadOnly()) << c.name;
        EXPECT_TRUE(view.statuses.last().endsWith(QStringLiteral(", read-only"))) << c.name;
        // Nothing was changed, so closing asks nothing and the next case can make its project
        // afresh.
        commands.closeCurrentProject();
    }
}

TEST_F(CommandFixture, NewOntoAFileAnotherProgramWritesIsRefused)
{
    const QString site = project(QStringLiteral("site.hygo"));
    makeProject(site, 1, 0);
    const QByteArray saved = readBytes(site);
    LockHolder holder(site);
    ASSERT_TRUE(holder.held());
    prompts.files.enqueue(site);
    // The single message expected: the lock is looked at before the user could be asked about
    // overwriting the file.
    prompts.expect(QStringLiteral("The file \"%1\" is open for writing in hold-project-lock").arg(site),
                   Prompts::Button::Ok);
    commands.newProject();
    // No project is left open after the refusal, and the file is untouched, so it was not emptied
    // before the lock was tried.
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(readBytes(site), saved);
}
