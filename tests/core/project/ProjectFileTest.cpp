/*
 * Checks on real files in a temporary folder how the store packs its three working files into one
 * project file, unpacks them again, and behaves when a step fails. Most tests open a new project,
 * put known bytes and record counts in place with setState, call the store, then compare files,
 * flags, recorded view calls and questions. Answers must be scripted with prompts.expect before
 * the call that asks, because the fixture fails a test both on an unexpected question and on an
 * unused answer. The tests of message texts, free project names and block copying need no open
 * project.
 */
#include "support/StoreFixture.h"

#include "core/lang/LangIndex.h"
#include "core/project/ProjectTexts.h"

#include <QBuffer>
#include <QDir>

#include <functional>

#include <sys/stat.h>

namespace {

using Button = Prompts::Button;
using Icon = Prompts::Icon;

// Builds the 20 header bytes by hand: 4 of version, three 4-byte numbers, 1 modified byte and 3
// reserved bytes. The numbers are the comment size in bytes and the two record counts, copied as
// they lie in memory, so the expected bytes follow the machine's byte order.
QByteArray header(const char version[4], quint32 comment, quint32 w, quint32 grad, quint8 modified,
                  QByteArray reserved = QByteArray(3, 0))
{
    // The explicit length takes exactly four characters, leaving out the terminator of a literal
    // such as "1.00"; a shorter literal would be read past its end.
    QByteArray h(version, 4);
    for (quint32 v : {comment, w, grad})
        h.append(reinterpret_cast<const char *>(&v), 4);
    h.append(char(modified));
    return h + reserved;
}

// Hidden and system entries are listed too, so a leftover whose name begins with a dot also makes
// a comparison with the expected names fail.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

using ProjectFile = StoreFixture;

} // namespace

// A created file carries the version bytes "1.0" plus a zero byte, while a saved one carries
// "1.00"; the two forms must not be mixed up in expected bytes.
TEST_F(ProjectFile, ANewProjectIsTwentyBytesAndEmptyWorkingFiles)
{
    texts.setLanguage(LangEnglish);
    const QString path = project("site.hygo");
    ASSERT_TRUE(store.createProject(path));

    // The length 4 is given because the literal has a zero byte inside, at which a plain
    // conversion to QByteArray would stop.
    EXPECT_EQ(readBytes(path), QByteArray("1.0\0", 4) + QByteArray(16, 0));
    EXPECT_EQ(store.projectFile(), path);
    EXPECT_FALSE(store.isModified());
    // The working files must exist even though they are empty; a size check alone would not tell a
    // missing file from an empty one.
    for (const QString &file : {store.commentFile(), store.archiveFileW(), store.archiveFileGrad()}) {
        ASSERT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
        EXPECT_EQ(QFileInfo(file).size(), 0);
    }
    EXPECT_EQ(QFileInfo(store.commentFile()).fileName(), "TmpComment.arch");
    EXPECT_EQ(QFileInfo(store.archiveFileW()).fileName(), "TmpArchW.arch");
    EXPECT_EQ(QFileInfo(store.archiveFileGrad()).fileName(), "TmpArchGrad.arch");
}

// An existing file of zero bytes is replaced without a question, since nothing is lost; three
// bytes of content are enough to make the store ask. The preset answer is No, so a careless
// confirmation keeps the file.
TEST_F(ProjectFile, CreateAsksBeforeReplacingANonEmptyFile)
{
    texts.setLanguage(LangEnglish);
    struct Case
    {
        const char *name;
        // Null and empty differ here: QByteArray() means that no file is made, QByteArray("") that
        // an empty one is.
        QByteArray existing; // null: no file
        std::optional<Button> answer;
        bool created;
    };
    const Case cases[] = {
        {"no file", QByteArray(), std::nullopt, true},
        {"empty file", QByteArray(""), std::nullopt, true},
        {"answer Yes", QByteArray("old"), Button::Yes, true},
        {"answer No", QByteArray("old"), Button::No, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file name, p0 to p3, so the file created in one case cannot
        // trigger the question in the next.
        const QString path = project(QStringLiteral("p%1.hygo").arg(n++));
        if (!c.existing.isNull())
            writeBytes(path, c.existing);
        prompts.asked.clear();
        if (c.answer)
            prompts.expect(*c.answer);
        EXPECT_EQ(store.createProject(path), c.created);
        // A created project has the 20 header bytes; after No the old 3 bytes must still be there.
        EXPECT_EQ(readBytes(path).size(), c.created ? 20 : c.existing.size());
        ASSERT_EQ(prompts.asked.size(), c.answer ? 1 : 0);
        if (c.answer) {
            const Prompts::Message &m = prompts.asked.first();
            EXPECT_EQ(m.text, "File exists. Overwrite?");
            EXPECT_EQ(m.caption, "HYGO");
            EXPECT_EQ(m.icon, Icon::Question);
            EXPECT_EQ(m.buttons, (QList<Button>{Button::Yes, Button::No}));
            EXPECT_EQ(m.preset, Button::No);
        }
    }
}

// A project file that cannot be written must not touch the open project: its header still sizes its
// working files, so a later save keeps every record.
TEST_F(ProjectFile, AFailedCreateLeavesTheOpenProjectAsItWas)
{
    openNew();
    // The counts 3 and 2 differ from the zeros of a new project, so a header reset too early would
    // show in the checks below.
    setState("[Note]\r\n", 3, 2);
    store.history().pushUndo("undone", "redone", "undo hint", "redo hint");
    store.setModified();
    prompts.expect(Prompts::Button::Ok);
    EXPECT_FALSE(store.createProject(tmp.filePath("no-such-folder/new.hygo")));
    // The user is told what failed and where.
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_TRUE(prompts.asked[0].text.startsWith(texts.text(ProjectTexts::CannotCreateFile)))
        << prompts.asked[0].text.toStdString();
    EXPECT_TRUE(prompts.asked[0].text.contains("no-such-folder")) << prompts.asked[0].text.toStdString();

    EXPECT_EQ(store.projectFile(), project("site.hygo"));
    EXPECT_EQ(store.header().CountW, 3u);
    EXPECT_EQ(store.header().CountGrad, 2u);
    EXPECT_TRUE(store.isModified());
    EXPECT_EQ(store.history().undoHint(), "undo hint") << "the open project keeps its history";

    // Once the working files are being replaced, the old project is gone: none stays open.
    QFile::remove(store.archiveFileW());
    // A folder in the working file's place makes creating that file fail, here after the new
    // project file itself could be made. The failure therefore comes at a later stage than the one
    // above, and the store ends with no project open.
    QDir().mkdir(store.archiveFileW());
    prompts.expect(Prompts::Button::Ok);
    EXPECT_FALSE(store.createProject(project("new.hygo")));
    EXPECT_FALSE(store.isOpen());
}

TEST_F(ProjectFile, SavingAnEmptyProjectWritesAHeaderOnly)
{
    openNew();
    store.setModified();
    ASSERT_TRUE(store.saveProject(store.projectFile()));
    EXPECT_EQ(readBytes(store.projectFile()), header("1.00", 0, 0, 0, 0));
    EXPECT_FALSE(store.isModified());
}

// Round trip of a project: save under a new name, open something else, open the copy. The saved
// file is the header followed by the comment bytes, the W records and the Grad records, with
// nothing between them; only the sizes in the header tell where each part ends.
TEST_F(ProjectFile, SaveThenOpenGivesTheWorkingFilesBackByteForByte)
{
    openNew();
    // The bytes above 0x7F and the control byte 0x01 would not survive a careless text conversion,
    // so the test shows that the comment block is carried as raw bytes.
    const QByteArray comment = "[Note]\r\nComment=\xCF\xF0\xE8\xEC\xE5\xF0\x01line 2\r\n";
    setState(comment, 25, 7);
    const QByteArray before = state();
    store.setModified();
    ASSERT_TRUE(store.saveProject(project("copy.hygo")));

    // Taking state() apart at '|' works only as long as no part contains that byte itself.
    EXPECT_EQ(readBytes(project("copy.hygo")), header("1.00", quint32(comment.size()), 25, 7, 0) +
                                                   before.split('|')[0] + before.split('|')[1] +
                                                   before.split('|')[2]);

    // Creating another project empties the working files. Without this step the old contents would
    // still lie there, and an open that unpacked nothing would pass.
    ASSERT_TRUE(store.createProject(project("other.hygo")));
    ASSERT_NE(state(), before);
    view.calls.clear();
    ASSERT_TRUE(store.openProject(project("copy.hygo")));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(store.header().CountW, 25u);
    EXPECT_EQ(store.header().CountGrad, 7u);
    EXPECT_EQ(store.projectFile(), project("copy.hygo"));
    // The order counts: the comment and both tables are filled before the first rows are selected,
    // as a row can be selected only in a filled table.
    EXPECT_EQ(view.calls, (QStringList{"fillComment", "fill W", "fill Grad", "row1 W", "row1 Grad"}));
}

// The version is not checked on opening, and a save writes "1.00" over it. The reserved bytes pass
// through unchanged, while bytes behind the last counted record are ignored and are gone after the
// next save. Here 20 + 3 + 62 = 85 bytes count and the rest is dropped.
TEST_F(ProjectFile, OpeningKeepsReservedBytesIgnoresTrailingBytesAndEndsUnchanged)
{
    const QString path = project("odd.hygo");
    writeBytes(path,
               header("2.x!", 3, 1, 0, 1, "\x07\x08\x09") + "abc" + makeRecords(1, true) + "trailing junk");
    // Filling the comment can set the modified mark through the view. Opening has to clear the
    // mark after the fill, not before, or a freshly opened project would show as changed.
    view.onFillComment = [this] { store.setModified(); }; // the memo's text changed

    ASSERT_TRUE(store.openProject(path));
    EXPECT_EQ(readBytes(store.commentFile()), "abc");
    EXPECT_EQ(readBytes(store.archiveFileW()), makeRecords(1, true));
    EXPECT_EQ(readBytes(store.archiveFileGrad()), QByteArray());
    // The modified byte in the file is 1, and the callback has set the mark as well; neither may
    // outlast the opening.
    EXPECT_FALSE(store.isModified());

    store.setModified();
    ASSERT_TRUE(store.saveProject(path));
    EXPECT_EQ(readBytes(path), header("1.00", 3, 1, 0, 0, "\x07\x08\x09") + "abc" + makeRecords(1, true));
}

// A file that is no project, or not a file at all, is said and leaves the open project open, its
// working files untouched; opening a FIFO does not wait for a writer.
TEST_F(ProjectFile, FilesThatAreNoProjectLeaveTheOpenProjectOpen)
{
    // The language has to be set before the table is built, because the expected messages are
    // fetched from texts as the cases are initialised.
    texts.setLanguage(LangEnglish);
    struct Case
    {
        const char *name;
        std::function<void(const QString &path)> make;
        QString message;
        Icon icon;
    };
    const QByteArray records = makeRecords(2, true);
    // Returns a maker that writes the given content. The inner lambda captures it by value, since
    // it runs long after this call's argument is gone.
    const auto bytes = [](const QByteArray &content) {
        return [content](const QString &path) { writeBytes(path, content); };
    };
    const QString damaged = texts.text(ProjectTexts::DamagedProject);
    const QString notAFile = texts.text(ProjectTexts::NotARegularFile);
    // The header's claims are compared with the bytes the file really has. Three W records need
    // 186 bytes where two give 124, and a 100-byte comment is claimed where 3 bytes follow. Claims
    // of 0xFFFFFFFF must be computed in more than 32 bits, as a wrapped product could look small
    // enough. Oversized comments that the file does not hold are reported as damage, not as too
    // large.
    const Case cases[] = {
        {"missing file", [](const QString &) {}, texts.text(ProjectTexts::CannotOpenProject), Icon::Question},
        {"19 bytes", bytes(QByteArray(19, 0)), damaged, Icon::Warning},
        {"more records than held", bytes(header("1.00", 0, 3, 0, 0) + records), damaged, Icon::Warning},
        {"comment longer than held", bytes(header("1.00", 100, 0, 0, 0) + "abc"), damaged, Icon::Warning},
        {"4 GiB of records claimed", bytes(header("1.00", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0) + records),
         damaged, Icon::Warning},
        {"a picture renamed", bytes(QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(2000, '\x7f')), damaged,
         Icon::Warning},
        {"a comment block of 65 MB, sparse",
         [this](const QString &path) {
             writeBytes(path, header("1.00", 65 * 1024 * 1024, 0, 0, 0));
             QFile file(path);
             // The file is stretched to 20 + 68157440 bytes, so that the header's claim is true
             // and only the limit on the comment block can reject it. The stretched part is not
             // written byte by byte.
             ASSERT_TRUE(file.resize(20 + 65 * 1024 * 1024));
         },
         texts.text(ProjectTexts::CommentBlockTooLarge).arg("65", "64"), Icon::Warning},
        {"a folder", [](const QString &path) { QDir().mkdir(path); }, notAFile, Icon::Warning},
        {"a FIFO",
         [](const QString &path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         notAFile, Icon::Warning},
    };
    // The store gets an open project with recognisable contents, so that damage done by a refused
    // opening can be seen.
    openNew();
    setState("kept", 1, 1);
    const QByteArray before = state();
    const QString opened = store.projectFile();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project(QStringLiteral("damaged.hygo"));
        // The previous case may have left a file, a FIFO or a folder under this name. Each of the
        // two calls removes its own kind and fails quietly on the other, so both are made.
        QFile::remove(path);
        QDir().rmdir(path);
        c.make(path);
        prompts.asked.clear();
        prompts.expect(Button::Ok);
        view.calls.clear();

        EXPECT_FALSE(store.openProject(path));
        ASSERT_EQ(prompts.asked.size(), 1);
        // A message with a placeholder left takes the path. The others are compared as they are,
        // because arg() on a text without a placeholder only gives a warning.
        EXPECT_EQ(prompts.asked[0].text, c.message.contains(u'%') ? c.message.arg(path) : c.message);
        EXPECT_EQ(prompts.asked[0].icon, c.icon);
        EXPECT_EQ(prompts.asked[0].buttons, QList<Button>{Button::Ok});
        EXPECT_EQ(store.projectFile(), opened);
        EXPECT_EQ(state(), before);
        // An empty list shows that the file is judged before the view is touched; a refused file
        // must not cause even a partial refill.
        EXPECT_TRUE(view.calls.isEmpty());
    }
}

// The errors that end the work on a project say so in both languages, on a line of their own.
TEST(ProjectTexts, ErrorsThatEndTheWorkSayContinuingIsImpossible)
{
    // These texts are tested directly, without a store, so a changed translation fails here even
    // if no other test reaches the message.
    const TextPair *errors[] = {&ProjectTexts::NoWorkingFolder, &ProjectTexts::CannotOpenProject,
                                &ProjectTexts::DamagedProject, &ProjectTexts::CannotMakeWorkingFile,
                                &ProjectTexts::CannotUnpack};
    for (const TextPair *error : errors) {
        SCOPED_TRACE(error->en);
        EXPECT_TRUE((*error)[LangEnglish].endsWith(u"\nContinue is impossible."));
        EXPECT_TRUE(
            (*error)[LangRussian].endsWith(QStringLiteral("\nПродолжение работы с проектом невозможно")));
    }
}

// Twenty zero bytes are the smallest file that opens: all sizes are 0 and the zero version bytes
// are accepted. One byte less counts as damaged.
TEST_F(ProjectFile, AnEmptyTwentyByteFileOpensAsAnEmptyProject)
{
    const QString path = project("empty.hygo");
    writeBytes(path, QByteArray(20, 0));
    ASSERT_TRUE(store.openProject(path));
    // With three empty parts only the two separators remain.
    EXPECT_EQ(state(), "||");
    EXPECT_TRUE(store.isOpen());
}

// The project file is sound here, and the failure comes from the working folder. Unlike a refused
// project file, it leaves no project open, since the working files are already being replaced.
TEST_F(ProjectFile, AWorkingFileThatCannotBeMadeIsReported)
{
    texts.setLanguage(LangEnglish);
    openNew();
    store.saveProject(store.projectFile());
    QFile::remove(store.archiveFileGrad());
    // A folder under the working file's name cannot be opened for writing, which makes the
    // unpacking fail at the Grad part.
    QDir().mkdir(store.archiveFileGrad());
    prompts.expect(Button::Ok);
    EXPECT_FALSE(store.openProject(store.projectFile()));
    EXPECT_EQ(prompts.asked.value(0).text, texts.text(ProjectTexts::CannotMakeWorkingFile));
    EXPECT_FALSE(store.isOpen());
}

// Saving must not write straight into the old file: a pack that breaks off would leave neither the
// old nor the new contents whole.
TEST_F(ProjectFile, AFailedSaveKeepsThePreviousFileAndLeavesNoTemporaryFile)
{
    openNew();
    setState("comment", 4, 1);
    store.setModified();
    ASSERT_TRUE(store.saveProject(store.projectFile()));
    const QByteArray saved = readBytes(store.projectFile());
    setState("changed", 9, 0);
    store.setModified();
    QFile::remove(store.archiveFileW()); // the pack fails half-way, after the comment block

    EXPECT_FALSE(store.saveProject(store.projectFile()));
    EXPECT_EQ(readBytes(store.projectFile()), saved);
    // The listing includes hidden names, so site.hygo alone means that neither a partial file nor
    // a lock file has stayed behind.
    EXPECT_EQ(entries(tmp.filePath("projects")), QStringList{"site.hygo"});
    EXPECT_TRUE(store.isModified()) << "a failed save must not make the project look saved";
}

// Each failed attempt asks once. Retry leads to a second attempt and a second question, and Cancel
// then ends the save with false.
TEST_F(ProjectFile, ATargetThatCannotBeCreatedAsksRetryOrCancel)
{
    texts.setLanguage(LangEnglish);
    openNew();
    const QString target = tmp.filePath("missing/x.hygo");
    prompts.expect(Button::Retry);
    prompts.expect(Button::Cancel);
    EXPECT_FALSE(store.saveProject(target));
    ASSERT_EQ(prompts.asked.size(), 2);
    // This reference points into the list of questions, and a further question may move that
    // list's elements, so it is used only before the next save.
    const Prompts::Message &m = prompts.asked[0];
    EXPECT_EQ(m.text, "Can't save file \"" + target + "\"\nRetry write attempt?");
    EXPECT_EQ(m.icon, Icon::Question);
    EXPECT_EQ(m.buttons, (QList<Button>{Button::Retry, Button::Cancel}));
    EXPECT_EQ(m.preset, Button::Cancel);

    EXPECT_FALSE(QFile::exists(target));

    // Retry really tries again: the folder appears while the question is up.
    prompts.onAsk = [&] { QDir().mkdir(tmp.filePath("missing")); };
    // The script runs onAsk before it hands out the answer, so the folder exists by the time Retry
    // takes effect; one question is enough.
    prompts.expect(Button::Retry);
    EXPECT_TRUE(store.saveProject(target));
    EXPECT_EQ(readBytes(target).size(), 20);
}

// The returned button tells the caller whether to go on. A failed save after Yes comes back as
// Cancel, because going on would lose the changes that did not reach the disk.
TEST_F(ProjectFile, AskSaveChangesAnswersAndSavesOnlyWhenItShould)
{
    texts.setLanguage(LangEnglish);
    struct Case
    {
        const char *name;
        bool modified;
        std::optional<Button> answer;
        bool saveFails;
        Button expected;
        bool saved;
    };
    const Case cases[] = {
        {"unchanged", false, std::nullopt, false, Button::No, false},
        {"No", true, Button::No, false, Button::No, false},
        {"Cancel", true, Button::Cancel, false, Button::Cancel, false},
        {"Yes", true, Button::Yes, false, Button::Yes, true},
        {"Yes, but the save fails", true, Button::Yes, true, Button::Cancel, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new 20-byte project file for each case makes an unwanted save visible in the size.
        openNew();
        setState("c", 2, 0);
        if (c.modified)
            store.setModified();
        if (c.saveFails)
            QFile::remove(store.commentFile());
        prompts.asked.clear();
        view.calls.clear();
        if (c.answer)
            prompts.expect(*c.answer);

        EXPECT_EQ(store.askSaveChanges(), c.expected);
        // Saved means 20 header bytes, 1 comment byte and two W records of 62 bytes, 145 in all;
        // otherwise the file still has the 20 bytes it was created with.
        EXPECT_EQ(readBytes(store.projectFile()).size(), c.saved ? 20 + 1 + 2 * 62 : 20);
        if (c.answer) {
            ASSERT_EQ(prompts.asked.size(), 1);
            EXPECT_EQ(prompts.asked[0].text, "Data has changed. Do you want to save changes?");
            EXPECT_EQ(prompts.asked[0].buttons, (QList<Button>{Button::Yes, Button::No, Button::Cancel}));
            EXPECT_EQ(view.calls.value(0), "storeComments")
                << "pending comment edits go in before the question";
        }
    }
    // With no project open there is nothing to save, so the answer is No without a question.
    store.closeProject();
    EXPECT_EQ(store.askSaveChanges(), Button::No);
}

// The second call finds the mark already set and leaves the view alone, so repeated edits do not
// redraw the title.
TEST_F(ProjectFile, SetModifiedRefreshesTheTitleOnce)
{
    openNew();
    store.setModified();
    store.setModified();
    EXPECT_EQ(view.calls, QStringList{"title"});
    EXPECT_TRUE(store.isModified());
}

// Closing forgets the project but leaves its working files on disk; deleting removes the project
// file and empties the working folder too.
TEST_F(ProjectFile, DeleteAndCloseForgetTheProject)
{
    openNew();
    setState("c", 1, 1);
    store.closeProject();
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(QFile::exists(store.archiveFileW())) << "closing leaves the working files";

    openNew();
    const QString path = store.projectFile();
    store.deleteProject();
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(entries(store.workFolder()).isEmpty());
}

// Numbers 0, 1 and 3 are taken, so the gap at 2 is used rather than 4. A slash at the end of the
// folder must not be doubled in the result.
TEST(MakeNewProjectName, TakesTheFirstFreeNumber)
{
    QTemporaryDir dir;
    for (const char *name : {"NewProject0.hygo", "NewProject1.hygo", "NewProject3.hygo"})
        writeBytes(dir.filePath(name), "x");
    EXPECT_EQ(ProjectStore::makeNewProjectName(dir.path()), dir.filePath("NewProject2.hygo"));
    EXPECT_EQ(ProjectStore::makeNewProjectName(dir.path() + "/"), dir.filePath("NewProject2.hygo"));
}

namespace {

// Records the size of every read and write that reaches it.
class BlockLog : public QBuffer
{
public:
    using QBuffer::QBuffer;
    // Sizes as asked for, in call order; a read that returns less is still logged with the size
    // requested.
    QList<qint64> reads, writes;

protected:
    qint64 readData(char *data, qint64 max) override
    {
        reads << max;
        return QBuffer::readData(data, max);
    }
    qint64 writeData(const char *data, qint64 len) override
    {
        writes << len;
        return QBuffer::writeData(data, len);
    }
};

} // namespace

// Shows the block size through the device calls: 600 bytes go as 256 + 256 + 88, so the last block
// is asked for at its true size and nothing beyond the requested length is read.
TEST(CopyBytes, CopiesInBlocksOf256AndFailsOnAShortSource)
{
    QByteArray data(600, 'x');
    BlockLog source(&data), target;
    // Without Unbuffered, QIODevice would read ahead in chunks of its own, and the log would show
    // those instead of the sizes copyBytes asks for.
    source.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    target.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    ASSERT_TRUE(copyBytes(target, source, 600));
    EXPECT_EQ(source.reads, (QList<qint64>{256, 256, 88}));
    EXPECT_EQ(target.writes, (QList<qint64>{256, 256, 88}));
    EXPECT_EQ(target.data(), data);

    // From position 500 only 100 bytes are left, so a request for 101 must fail; a request for
    // none succeeds.
    source.seek(500);
    EXPECT_FALSE(copyBytes(target, source, 101));
    EXPECT_TRUE(copyBytes(target, source, 0));
}
