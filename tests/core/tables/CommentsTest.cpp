/*
 * Checks how comments typed into three memos reach the project's comment file and come back. A
 * change of text calls commentEdited, which marks the memo as pending and restarts a one-shot
 * timer; writePendingComments or a change of row then stores the text, under Note for the project
 * or under a record's key for a table row. The fakes replace the window's memos and the timer, so
 * no test waits: it calls writePendingComments itself. Many checks read the file directly, to tell
 * what is stored from what a memo shows.
 */
#include "support/StoreFixture.h"

#include "core/tables/CommentBlock.h"
#include "core/tables/CommentEditor.h"
#include "core/text/IniFile.h"

namespace {

// Memos that raise the change handler when their text is set, like the window's text edits.
struct FakeMemos : CommentMemos
{
    // Set after construction, because the editor is itself built from these memos. setMemoText
    // uses it without a test for null, so it must be set before the first text.
    CommentEditor *editor = nullptr;
    QString texts[3];

    QString memoText(CommentMemo memo) override { return texts[int(memo)]; }
    void setMemoText(CommentMemo memo, const QString &text) override
    {
        // Stored before the handler is called, so that an editor asking for memoText from there
        // gets the new text.
        texts[int(memo)] = text;
        editor->commentEdited(memo);
    }
    // The user types: the memo changes and its handler runs.
    void type(CommentMemo memo, const QString &text) { setMemoText(memo, text); }
};

// Never fires by itself. It records the last interval and counts each start, also one made while
// it is already active, which is how a restart shows.
struct FakeTimer : OneShotTimer
{
    bool active = false;
    int interval = 0;
    int starts = 0;
    void start(int ms) override
    {
        active = true;
        interval = ms;
        ++starts;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
};

struct CommentFixture : StoreFixture
{
    FakeMemos memos;
    FakeTimer timer;
    CommentEditor editor{store, memos, timer};

    void SetUp() override
    {
        StoreFixture::SetUp();
        // Done before the project is opened, so that a memo changed from then on finds its editor.
        memos.editor = &editor;
        openNew();
        // Three W records and two Grad records; the tests below rely on these counts for rows with
        // and without a record.
        setState({}, 3, 2);
    }
    QByteArray stored(const char *section, const QString &key) const
    {
        // Opens the file anew on each call and returns the bytes as stored, before any decoding.
        return IniFile(store.commentFile()).readString(section, key.toLatin1());
    }
    // The index counts from 0 while selectCell counts rows from 1, so row 1 belongs to keyW(0).
    QString keyW(int index) const { return recordKey(store.workingFiles(), store.archiveFileW(), index); }
    QString keyGrad(int index) const
    {
        return recordKey(store.workingFiles(), store.archiveFileGrad(), index);
    }
};

} // namespace

TEST(CommentBlock, EncodingAndKeys)
{
    // Both CRLF and a lone LF become one byte 1, which keeps the comment on a single INI line. The
    // literals are split because a hex escape would otherwise take in the letter b or c after it.
    EXPECT_EQ(CommentBlock::encodeComment(QStringLiteral("a\r\nb\nc")), QByteArray("a\x01"
                                                                                   "b\x01"
                                                                                   "c"));
    EXPECT_EQ(CommentBlock::decodeComment("a\x01"
                                          "b"),
              QStringLiteral("a\nb"));
    // One byte for each letter, in Windows-1251.
    EXPECT_EQ(CommentBlock::encodeComment(QStringLiteral("Берёза")), QByteArray("\xC1\xE5\xF0\xB8\xE7\xE0"));
    EXPECT_EQ(CommentBlock::decodeComment("\xC1\xE5\xF0\xB8\xE7\xE0"), QStringLiteral("Берёза"));

    MeterRecord r{};
    r.Number = 7;
    r.Year = 20;
    r.Month = 8;
    r.Day = 5;
    r.Hour = 9;
    r.Minute = 5;
    // The key is N, then two digits each for year, month, day, hour and minute, then 00, then the
    // number filled up to six digits: 7 gives 000007.
    EXPECT_EQ(makeRecordKey(r), QStringLiteral("N200805090500000007"));
    // Above the largest signed 32-bit int and longer than six digits: the number is written in
    // full and unsigned, so the key grows instead of being cut.
    r.Number = 4000000000u;
    EXPECT_EQ(makeRecordKey(r), QStringLiteral("N2008050905004000000000"));
}

TEST_F(CommentFixture, RecordKeysByFileAndIndex)
{
    // makeRecords numbers from 1, so record i carries number i + 1.
    struct Case
    {
        QString file;
        qint64 index;
        QString expected;
    };
    // An index before the first or after the last record gives an empty key, and so does a file
    // that is not one of the two archives.
    const QList<Case> cases{
        {store.archiveFileW(), 0, QStringLiteral("N200805000000000001")},
        {store.archiveFileW(), 2, QStringLiteral("N200805000000000003")},
        {store.archiveFileW(), 3, QString()},
        {store.archiveFileW(), -1, QString()},
        {store.archiveFileGrad(), 1, QStringLiteral("N200805000000000002")},
        {store.archiveFileGrad(), 2, QString()},
        {store.commentFile(), 0, QString()},
        {QString(), 0, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(recordKey(store.workingFiles(), c.file, c.index), c.expected) << c.index;
    // A file cut inside its last record has no key there.
    QByteArray w = readBytes(store.archiveFileW());
    // Leaves two whole records of 62 bytes and 40 bytes of the third.
    writeBytes(store.archiveFileW(), w.left(62 * 2 + 40));
    EXPECT_EQ(keyW(1), QStringLiteral("N200805000000000002"));
    EXPECT_EQ(keyW(2), QString());
}

TEST_F(CommentFixture, ProjectCommentWrittenByTheTimerAndDeletedWhenEmptied)
{
    memos.type(CommentMemo::Project, QStringLiteral("a\nb"));
    EXPECT_TRUE(timer.active);
    EXPECT_EQ(timer.interval, CommentEditor::WriteDelayMs);
    EXPECT_TRUE(store.isModified());
    // The edit marks the project as modified at once, but the file is untouched until the pending
    // comments are written.
    EXPECT_EQ(stored("Note", QStringLiteral("Comment")), QByteArray());
    editor.writePendingComments();
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(stored("Note", QStringLiteral("Comment")), QByteArray("a\x01"
                                                                    "b"));

    memos.type(CommentMemo::Project, QString());
    editor.writePendingComments();
    // An empty comment removes the key, so no bare "Comment=" stays in the file.
    EXPECT_FALSE(IniFile(store.commentFile()).valueExists("Note", "Comment"));
    EXPECT_EQ(readBytes(store.commentFile()).contains("Comment="), false);
}

TEST_F(CommentFixture, ACommentBlockThatCannotBeWrittenIsReportedAndTheEditKept)
{
    // A folder in the block's place: the block cannot be replaced.
    QFile::remove(store.commentFile());
    QDir().mkdir(store.commentFile());
    prompts.expect(Prompts::Button::Ok);
    memos.type(CommentMemo::Project, QStringLiteral("damp corner"));
    editor.writePendingComments();
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, Prompts::Icon::Warning);
    EXPECT_TRUE(prompts.asked[0].text.contains(QDir::toNativeSeparators(store.commentFile())));
    EXPECT_TRUE(editor.pending(CommentMemo::Project)) << "the next store writes it";

    // With the folder gone the file can be created again, and the next write clears the pending
    // mark.
    QDir().rmdir(store.commentFile());
    memos.type(CommentMemo::Project, QStringLiteral("damp corner, dry now"));
    editor.writePendingComments();
    EXPECT_EQ(stored("Note", QStringLiteral("Comment")), QByteArray("damp corner, dry now"));
    EXPECT_FALSE(editor.pending(CommentMemo::Project));
}

TEST_F(CommentFixture, EveryEditRestartsTheTimer)
{
    memos.type(CommentMemo::W, QStringLiteral("x"));
    memos.type(CommentMemo::W, QStringLiteral("xy"));
    EXPECT_EQ(timer.starts, 2);
}

// Typing a row comment and selecting another row before the timer fires stores the comment under
// the first row's record, then shows the second row's own comment.
TEST_F(CommentFixture, RowCommentFollowsTheRowItWasTypedFor)
{
    // Written straight to the file for the second row, past the editor, so it can only show up in
    // the memo by being loaded.
    CommentBlock::storeComment(store.commentFile(), CommentBlock::SectionW, keyW(1),
                               QStringLiteral("second"));
    editor.selectCell(ProjectTable::W, 1);
    EXPECT_EQ(memos.texts[int(CommentMemo::W)], QString());
    EXPECT_FALSE(timer.active) << "loading a row comment is not an edit";

    memos.type(CommentMemo::W, QStringLiteral("first row"));
    // The pending text has to be stored before the current row changes; otherwise "first row"
    // would land under the second row's key.
    editor.selectCell(ProjectTable::W, 2);
    EXPECT_EQ(stored("CommentW", keyW(0)), QByteArray("first row"));
    EXPECT_EQ(memos.texts[int(CommentMemo::W)], QStringLiteral("second"));
    EXPECT_FALSE(timer.active);
    EXPECT_FALSE(editor.pending(CommentMemo::W));

    // The current row again: nothing is reloaded over what the memo shows.
    memos.texts[int(CommentMemo::W)] = QStringLiteral("unsaved view");
    editor.selectCell(ProjectTable::W, 2);
    EXPECT_EQ(memos.texts[int(CommentMemo::W)], QStringLiteral("unsaved view"));

    editor.selectCell(ProjectTable::W, 1);
    // Coming back to the row loads what was stored for it when it was left.
    EXPECT_EQ(memos.texts[int(CommentMemo::W)], QStringLiteral("first row"));
}

TEST_F(CommentFixture, CalibrationCommentsAndRowsWithoutRecords)
{
    editor.selectCell(ProjectTable::Grad, 2);
    memos.type(CommentMemo::Grad, QStringLiteral("g"));
    editor.storePendingComments();
    EXPECT_EQ(stored("CommentGrad", keyGrad(1)), QByteArray("g"));
    // rowComment counts from 0, unlike selectCell: the row selected above as 2 is index 1 here.
    EXPECT_EQ(editor.rowComment(ProjectTable::Grad, 1), QStringLiteral("g"));
    // The W record at this index has the same key, N200805000000000002. Separate sections for the
    // two tables keep its comment apart.
    EXPECT_EQ(editor.rowComment(ProjectTable::W, 1), QString());

    // A row with no record behind it: the comment is not stored and the row shows none.
    editor.selectCell(ProjectTable::Grad, 5);
    EXPECT_EQ(memos.texts[int(CommentMemo::Grad)], QString());
    const QByteArray before = readBytes(store.commentFile());
    memos.type(CommentMemo::Grad, QStringLiteral("lost"));
    editor.writePendingComments();
    EXPECT_EQ(readBytes(store.commentFile()), before);
}

TEST_F(CommentFixture, NoSelectionOrStoreWithoutProjectOrFolder)
{
    store.closeProject();
    editor.selectCell(ProjectTable::W, 3);
    // With no project open the selection is ignored and the current row stays 0, which stands for
    // none.
    EXPECT_EQ(editor.currentRowW(), 0);

    ScriptedPrompts prompts2;
    RecordingProjectView view2;
    // This store is never given a project, so the editor has no comment file to write to.
    ProjectStore noFolder(prompts2, view2, texts);
    FakeMemos memos2;
    FakeTimer timer2;
    CommentEditor editor2(noFolder, memos2, timer2);
    memos2.editor = &editor2;
    memos2.type(CommentMemo::Project, QStringLiteral("x"));
    editor2.writePendingComments();
    // The timer is stopped although nothing could be stored; the text stays pending instead.
    EXPECT_FALSE(timer2.active);
    EXPECT_TRUE(editor2.pending(CommentMemo::Project)) << "nothing was stored";
}

TEST_F(CommentFixture, FillMemoCommentCountsOnlyAChange)
{
    CommentBlock::storeComment(store.commentFile(), CommentBlock::NoteSection, QStringLiteral("Comment"),
                               QStringLiteral("site\nnotes"));
    editor.fillMemoComment();
    EXPECT_EQ(memos.texts[int(CommentMemo::Project)], QStringLiteral("site\nnotes"));
    // Filling an empty memo changes its text, so the handler runs and the timer starts as for
    // typing.
    EXPECT_TRUE(timer.active);
    timer.active = false;
    timer.starts = 0;
    // The memo already shows the stored text, so it is not set again and no edit is counted.
    editor.fillMemoComment();
    EXPECT_EQ(timer.starts, 0);

    // Emptying also goes through setMemoText and its handler, so the editor has to tell its own
    // clearing from typing.
    editor.clearMemos();
    EXPECT_EQ(memos.texts[int(CommentMemo::Project)], QString());
    EXPECT_EQ(timer.starts, 0) << "emptying the memos is not an edit";
}

// The window's open path: a project whose block holds a project comment opens unchanged.
TEST_F(CommentFixture, OpeningAProjectWithACommentLeavesItUnchanged)
{
    CommentBlock::storeComment(store.commentFile(), CommentBlock::NoteSection, QStringLiteral("Comment"),
                               QStringLiteral("kept"));
    // Saved first, so that the project file holds the comment and opening it has one to load.
    ASSERT_TRUE(store.saveProject(store.projectFile()));
    memos.texts[int(CommentMemo::Project)].clear();
    // Fills the memo during openProject, as the view's callback. The text changes from empty to
    // "kept", which runs the change handler, and the project must still end up unmodified.
    view.onFillComment = [this] { editor.fillMemoComment(); };
    ASSERT_TRUE(store.openProject(store.projectFile()));
    EXPECT_EQ(memos.texts[int(CommentMemo::Project)], QStringLiteral("kept"));
    EXPECT_FALSE(store.isModified());
}
