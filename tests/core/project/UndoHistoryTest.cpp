/*
 * Checks undo and redo, which keep whole project states as snapshot files in the working folder. A
 * change first pushes a snapshot of the current state with four texts and then replaces the
 * working files; undoing keeps the current state as a redo snapshot before it loads the older one.
 * The tests follow this through the snapshot file names, the working files, the header counts and
 * the recorded view calls. They also cover the limit of ten steps, the modified mark of each
 * state, and steps that fail.
 */
#include "support/StoreFixture.h"

#include "core/lang/LangIndex.h"
#include "core/project/ProjectTexts.h"
#include "core/project/Snapshot.h"

namespace {

using Button = Prompts::Button;

// Members stand in the order in which pushUndo takes them, and the tests fill them by position.
struct Texts
{
    QString undoStatus, redoStatus, undoHint, redoHint;
};

const Texts A{"A undone", "A redone", "Undo A", "Redo A"};
const Texts B{"B undone", "B redone", "Undo B", "Redo B"};

struct History : StoreFixture
{
    // The base has to run first, as it gives the store its folder; the hints compared below are
    // English, so the language is set too.
    void SetUp() override
    {
        StoreFixture::SetUp();
        texts.setLanguage(LangEnglish);
        openNew();
    }

    UndoHistory &history() { return store.history(); }

    void push(const Texts &t) { history().pushUndo(t.undoStatus, t.redoStatus, t.undoHint, t.redoHint); }

    // A change as the row commands make it: snapshot first, then new working files.
    void change(const Texts &t, int countW)
    {
        // The snapshot must be taken before setState, or it would hold the new state and undo
        // would change nothing.
        push(t);
        // Contents follow from countW alone: for 5 there are 5 W records and 5 % 3 = 2 Grad
        // records, both numbered from 500. States made with different counts thus differ in
        // comment and records.
        setState("[Note]\r\nComment=state " + QByteArray::number(countW) + "\r\n", countW, countW % 3,
                 quint32(countW) * 100);
        store.setModified();
    }

    QStringList snapshots() const
    {
        // Only files are listed, so folders that tests put in the way are left out. Sorted by
        // name, Redo comes before Undo in the expected lists.
        return QDir(store.workFolder()).entryList({"Undo*", "Redo*"}, QDir::Files, QDir::Name);
    }

    QString file(const char *name) const { return QDir(store.workFolder()).filePath(name); }
};

} // namespace

TEST_F(History, OneChangeMakesOneUndoStep)
{
    setState("c", 2, 1);
    change(A, 5);
    EXPECT_EQ(snapshots(), QStringList{"Undo01"});
    EXPECT_TRUE(view.undoEnabled);
    EXPECT_FALSE(view.redoEnabled);
    EXPECT_EQ(history().undoHint(), "Undo A");
    EXPECT_EQ(history().redoHint(), "Redo") << "no redo step: the language file's text";
}

// Spells out a snapshot byte by byte: the project file's layout first, then nine 4-byte numbers
// for the view, then the texts. A change in this order or in the field sizes fails here.
TEST_F(History, TheSnapshotLayoutIsHeaderStateViewAndFourTexts)
{
    setState("comment", 2, 1);
    view.selectionW = {0, 2, 8, 3};
    view.selectionGrad = {1, 1, 4, 1};
    view.page = PageGrad;
    history().pushUndo("\xD0\x90", "b", "", "dd"); // "А", Cyrillic A: one byte 0xC0

    // The project was created but not saved, so its header still has the version bytes of a new
    // file.
    QByteArray expected("1.0\0", 4);
    // Comment length in bytes, then the W and Grad counts; the four zero bytes after them are the
    // modified mark and the reserved bytes.
    for (quint32 v : {7u, 2u, 1u})
        expected.append(reinterpret_cast<const char *>(&v), 4);
    expected += QByteArray(4, 0) + "comment" + makeRecords(2, true) + makeRecords(1, false);
    // Both selections with four numbers each, then the page, where PageGrad is stored as 2.
    for (qint32 v : {0, 2, 8, 3, 1, 1, 4, 1, 2})
        expected.append(reinterpret_cast<const char *>(&v), 4);
    // Each text is a 4-byte length followed by that many bytes, so the empty hint takes only its
    // four zero bytes.
    expected += QByteArray("\1\0\0\0\xC0", 5) + QByteArray("\1\0\0\0b", 5) + QByteArray(4, 0) +
                QByteArray("\2\0\0\0dd", 6);
    EXPECT_EQ(readBytes(file("Undo01")), expected);
}

// The start has 1 record and change i leads to i + 1. The eleventh snapshot pushes out the oldest,
// the state with 1 record, so ten undo steps lead from 12 records back to 2.
TEST_F(History, ElevenChangesKeepTenUndoSteps)
{
    setState("start", 1, 0);
    for (int i = 1; i <= 11; ++i)
        change({QString("undone %1").arg(i), "", "", ""}, i + 1);
    EXPECT_EQ(snapshots().size(), 10);
    EXPECT_FALSE(QFile::exists(file("Undo11")));

    for (int i = 11; i >= 2; --i) {
        history().undoStep();
        EXPECT_EQ(view.statuses.last(), QString("undone %1").arg(i));
    }
    EXPECT_EQ(store.header().CountW, 2u) << "back to the state after the first change, not before it";
    EXPECT_FALSE(view.undoEnabled);
    const int shown = int(view.statuses.size());
    // With no step left, an undo must change neither the status line nor the project.
    history().undoStep();
    EXPECT_EQ(view.statuses.size(), shown) << "nothing left to undo";
    EXPECT_EQ(store.header().CountW, 2u);
}

TEST_F(History, UndoAndRedoExchangeWholeStatesAndTheView)
{
    setState("before", 4, 2);
    view.selectionW = {0, 3, 8, 4};
    view.page = PageW;
    const QByteArray before = state();
    change(A, 7);
    const QByteArray after = state();
    // Selection and page as the user left them after the change. Undo has to keep these with the
    // state it leaves, as the redo below brings them back.
    view.selectionW = {0, 1, 8, 1};
    view.page = PageComment;
    view.calls.clear();

    history().undoStep();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(store.header().CountW, 4u);
    EXPECT_EQ(store.header().CountGrad, 2u);
    EXPECT_EQ(view.selectionW, (GridRect{0, 3, 8, 4}));
    EXPECT_EQ(view.page, PageW);
    EXPECT_EQ(view.statuses, QStringList{"A undone"});
    // The comment edits are stored first so that they belong to the state being left. Selections
    // and page follow the fills, since they refer to rows that must already be there.
    EXPECT_EQ(view.calls, (QStringList{"storeComments", "fillComment", "clear W", "fill W", "clear Grad",
                                       "fill Grad", "select W", "select Grad", "page 1"}));
    // Redo00 is now the restored state, carrying the texts of change A, and Redo01 is the state
    // that was undone. The redo hint therefore comes from Redo00, while Redo01 is what a redo
    // loads.
    EXPECT_EQ(snapshots(), (QStringList{"Redo00", "Redo01"}));
    EXPECT_FALSE(view.undoEnabled);
    EXPECT_TRUE(view.redoEnabled);
    EXPECT_EQ(readSnapshotText(file("Redo01"), RedoHintText), QString())
        << "the state after the change has no texts";
    EXPECT_EQ(history().redoHint(), "Redo A");
    EXPECT_EQ(history().undoHint(), "Undo");

    view.calls.clear();
    history().redoStep();
    EXPECT_EQ(state(), after);
    EXPECT_EQ(store.header().CountW, 7u);
    EXPECT_EQ(view.selectionW, (GridRect{0, 1, 8, 1}));
    EXPECT_EQ(view.statuses.last(), "A redone");
    EXPECT_EQ(view.calls,
              (QStringList{"storeComments", "select W", "select Grad", "page 0", "fillComment", "clear W",
                           "fill W", "clear Grad", "fill Grad", "row1 W", "row1 Grad"}));
    // After the redo the names have moved back by one: the state before the change is Undo01
    // again, and the current one is Redo00.
    EXPECT_EQ(snapshots(), (QStringList{"Redo00", "Undo01"}));
    EXPECT_TRUE(view.undoEnabled);
    EXPECT_FALSE(view.redoEnabled);
    EXPECT_EQ(history().undoHint(), "Undo A");
}

// A snapshot carries the texts of the change that leads away from it. Between A and B the undo
// hint therefore speaks of A and the redo hint of B.
TEST_F(History, StatusAndHintsFollowTheChangeOnEachSide)
{
    change(A, 1);
    change(B, 2);
    history().undoStep();
    EXPECT_EQ(history().undoHint(), "Undo A");
    EXPECT_EQ(history().redoHint(), "Redo B");
    history().undoStep();
    EXPECT_EQ(history().redoHint(), "Redo A");
    history().redoStep();
    EXPECT_EQ(view.statuses, (QStringList{"B undone", "A undone", "A redone"}));
    EXPECT_EQ(history().undoHint(), "Undo A");
    EXPECT_EQ(history().redoHint(), "Redo B");
    history().redoStep();
    EXPECT_EQ(view.statuses.last(), "B redone");
    EXPECT_EQ(store.header().CountW, 2u);
}

// After two undo steps the new change starts from the first state. Only the snapshot of that state
// remains, and both redo files are gone.
TEST_F(History, ANewChangeAfterUndoDropsTheRedoSide)
{
    change(A, 1);
    change(B, 2);
    history().undoStep();
    history().undoStep();
    change(B, 5);
    EXPECT_EQ(snapshots(), QStringList{"Undo01"});
    EXPECT_FALSE(view.redoEnabled);
    // The number of statuses is remembered because a redo with nothing to redo must not report
    // anything.
    const int shown = int(view.statuses.size());
    history().redoStep();
    EXPECT_EQ(view.statuses.size(), shown);
    EXPECT_EQ(store.header().CountW, 5u);
}

// The mark belongs to the state, not to the direction of the step. At first the state after B is
// the saved one; once the middle state is saved, the state after B differs from the file and has
// to show as changed, although it was unchanged before.
TEST_F(History, OnlyTheSavedStateShowsUnchanged)
{
    change(A, 1);
    change(B, 2);
    ASSERT_TRUE(store.saveProject(store.projectFile()));
    history().undoStep();
    EXPECT_TRUE(store.isModified());
    history().redoStep();
    EXPECT_FALSE(store.isModified());

    history().undoStep();
    ASSERT_TRUE(store.saveProject(store.projectFile())); // now the middle state is the saved one
    history().undoStep();
    EXPECT_TRUE(store.isModified());
    history().redoStep();
    EXPECT_FALSE(store.isModified());
    history().redoStep();
    EXPECT_TRUE(store.isModified());
}

TEST_F(History, AFailedSaveLeavesTheMarksAlone)
{
    change(A, 1);
    change(B, 2);
    history().undoStep(); // the current state is now "Redo00", changed and never saved
    // Without the comment file the save fails; an empty one is put back before history is used
    // again.
    QFile::remove(store.commentFile());
    EXPECT_FALSE(store.saveProject(store.projectFile()));
    writeBytes(store.commentFile(), "");
    history().undoStep();
    history().redoStep();
    EXPECT_TRUE(store.isModified()) << "a state that never reached the disk must not show as saved";
}

// The limit counts bytes in Windows-1251, where each of these letters takes one, so 255 letters
// remain. Counted in UTF-8, at two bytes a letter, only 127 whole ones would fit.
TEST_F(History, LongTextsAreCutTo255Bytes)
{
    const QString longText(300, QChar('x'));
    const QString cyrillic = QString(300, QChar(0x0416)); // one byte each in Windows-1251
    history().pushUndo(longText, longText, cyrillic, longText);
    EXPECT_EQ(history().undoHint(), cyrillic.left(255));
    history().undoStep();
    EXPECT_EQ(view.statuses.last(), longText.left(255));
}

TEST_F(History, ARestoreThatCannotMakeAWorkingFileIsReported)
{
    struct Case
    {
        const char *name;
        bool redo;
        QStringList namesAfter; // a failed step keeps the names: a redo loads before it moves them
    };
    // In the undo case Redo00 is there because the current state is kept before the older one is
    // loaded. In the redo case both names are as the earlier undo left them.
    const Case cases[] = {
        {"undo", false, {"Redo00", "Undo01"}},
        {"redo", true, {"Redo00", "Redo01"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openNew();
        change(A, 3);
        if (c.redo)
            history().undoStep();
        // Each part is written beside its working file first.
        QDir().mkdir(store.archiveFileGrad() + ".new");
        // Taken after the setup, so it describes the state in which the failing step begins.
        const QByteArray before = state();
        const quint32 countW = store.header().CountW;
        prompts.asked.clear();
        view.calls.clear();
        view.statuses.clear();
        prompts.expect(Button::Ok);

        c.redo ? history().redoStep() : history().undoStep();
        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].text,
                  "Can't create temporary file to work with project.\nContinue is "
                  "impossible.\n\nIt is recommended to save the project under a new name "
                  "and open it again.");
        EXPECT_EQ(prompts.asked[0].icon, Prompts::Icon::Warning);
        EXPECT_EQ(prompts.asked[0].buttons, QList<Button>{Button::Ok});
        EXPECT_EQ(snapshots(), c.namesAfter);
        // The working files and the header still speak of the same state, so a save stays whole.
        EXPECT_EQ(state(), before);
        EXPECT_EQ(store.header().CountW, countW);
        // No status may appear, as it would claim a step that did not happen.
        EXPECT_TRUE(view.statuses.isEmpty());
        EXPECT_FALSE(view.calls.contains("fill W"));
        // The obstacle goes away so that the next case's first undo, which has to succeed, can
        // write its parts.
        QDir().rmdir(store.archiveFileGrad() + ".new");
    }
}

// Undo must first keep the state it is about to leave. If that cannot be written, nothing may be
// loaded over it, or the current state would be lost.
TEST_F(History, AnUndoThatCannotKeepTheCurrentStateDoesNothing)
{
    openNew();
    change(A, 3);
    const QByteArray current = state();
    // Snapshots too are written under a name ending in ".new" first, and a folder there blocks
    // that. The message still names the final file, Redo00.
    QDir().mkdir(QDir(store.workFolder()).filePath("Redo00.new"));
    prompts.expect(Button::Ok);

    history().undoStep();
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_TRUE(prompts.asked[0].text.endsWith("Redo00\""));
    EXPECT_EQ(prompts.asked[0].icon, Prompts::Icon::Warning);
    EXPECT_EQ(state(), current);
    EXPECT_EQ(snapshots(), QStringList{"Undo01"});
}

TEST_F(History, ADamagedSnapshotChangesNothing)
{
    change(A, 3);
    const QByteArray current = state();
    // A snapshot whose header claims 4 GiB of records it does not hold.
    QByteArray bytes = readBytes(file("Undo01"));
    const quint32 huge = 0xFFFFFFFF;
    // Offset 8 is the W count, after 4 bytes of version and 4 of comment size.
    bytes.replace(8, 4, reinterpret_cast<const char *>(&huge), 4);
    writeBytes(file("Undo01"), bytes);
    prompts.expect(Button::Ok);
    history().undoStep();
    EXPECT_EQ(prompts.asked.value(0).text,
              texts.text(ProjectTexts::CannotUnpack) + "\n\n" + texts.text(ProjectTexts::RestoreAdvice));
    EXPECT_EQ(state(), current);
    EXPECT_EQ(store.header().CountW, 3u);
    EXPECT_EQ(history().undoHint(), "Undo") << "an unreadable snapshot gives the plain text";

    // This time the file ends 5 bytes after its header. The texts lie behind the records, so a
    // search for them must notice the end and fall back to the plain hint.
    writeBytes(file("Undo01"), bytes.left(20) + "short");
    EXPECT_EQ(history().undoHint(), "Undo");
}

TEST_F(History, OpeningClosingAndCreatingClearTheHistory)
{
    // Runs an operation on a history that has files and checks that both files and buttons are
    // cleared. Each run ends with an undo, so a redo step is on offer beforehand; the check before
    // the operation keeps an empty folder from passing as success.
    const auto clearedBy = [this](const std::function<void()> &operation) {
        change(A, 1);
        history().undoStep();
        change(B, 2);
        history().undoStep();
        ASSERT_FALSE(snapshots().isEmpty());
        operation();
        EXPECT_TRUE(snapshots().isEmpty());
        EXPECT_FALSE(view.undoEnabled);
        EXPECT_FALSE(view.redoEnabled);
    };
    clearedBy([this] { store.closeProject(); });
    clearedBy([this] { openNew("b.hygo"); });
    clearedBy([this] {
        // Opening needs a file that exists, so the state is saved under a new name first.
        ASSERT_TRUE(store.saveProject(project("c.hygo")));
        ASSERT_TRUE(store.openProject(project("c.hygo")));
    });
}
