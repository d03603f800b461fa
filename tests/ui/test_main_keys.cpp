// The main window's keys: each runs its command where a user presses it, the menus show them, and in
// a comment box the editing keys edit the text.
#include "OpenProjectWindow.h"

#include "core/project/ProjectStore.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextCursor>

#include <vector>

namespace {

// A window with the records 1 to 4 open, the table focused with rows 2 and 3 selected.
struct KeyWindow : OpenWindow
{
    // This initialiser runs after the OpenWindow base is built, so the count starts from 0 with
    // the window already made.
    int reportsShown = 0;

    KeyWindow()
        : OpenWindow({10, 20, 30, 40}, [this](MainWindow::Options &o) {
            o.showReport = [this](const PreparedReport &) { ++reportsShown; };
        })
    {
        // Shortcuts of a window work only while it is active, so activation is awaited before the
        // focus and selection are set.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        focusTable();
    }

    QTableView *table() const { return part<QTableView>(*w, "StringGridW"); }
    void focusTable()
    {
        table()->setFocus();
        selectRows(table(), 2, 3);
    }
    void run(const char *action) { part<QAction>(*w, action)->trigger(); }
};

// One key and the command it must run. The test sets the table's focus and selection, calls before
// if there is one, sets them again, presses the key and then asks done for the result.
struct KeyCase
{
    const char *name;
    QKeySequence key;
    const char *action;
    // What the action's menu item shows beside it; empty where the key is a second one of the action.
    const char *shown;
    std::function<void(KeyWindow &)> before;
    // The key's effect, seen where the user sees it.
    std::function<bool(KeyWindow &)> done;
};

const QStringList AllRows{"1", "2", "3", "4"};
const QStringList RowsLeft{"1", "4"};

// The _data function and the test both index this one list, so a row's number means the same case
// in both. It is built at the first call and not changed afterwards, which keeps references to its
// elements valid.
const std::vector<KeyCase> &keyCases()
{
    static const std::vector<KeyCase> cases = {
        {"Delete",
         QKeySequence(Qt::Key_Delete),
         "ActionDeleteSelectW",
         "Del",
         {},
         [](KeyWindow &k) { return numbers(*k.w) == RowsLeft; }},
        {"Ctrl+C", QKeySequence(Qt::CTRL | Qt::Key_C), "ActionCopySelectW", "Ctrl+C",
         [](KeyWindow &) { QGuiApplication::clipboard()->setText("before"); },
         [](KeyWindow &) {
             // Each copied row is a line ending in CR LF, and SkipEmptyParts drops the empty piece
             // after a last line break. Section 2 counts from 0, so it is the third column, the
             // record's number: 2 and 3 for the selected rows.
             const QStringList lines = QGuiApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
             return lines.size() == 2 && lines[0].section(u'\t', 2, 2) == "2" &&
                    lines[1].section(u'\t', 2, 2) == "3";
         }},
        {"Ctrl+Z", QKeySequence(Qt::CTRL | Qt::Key_Z), "ActionUndo", "Ctrl+Z",
         [](KeyWindow &k) { k.run("ActionDeleteSelectW"); },
         [](KeyWindow &k) { return numbers(*k.w) == AllRows; }},
        {"Ctrl+Y", QKeySequence(Qt::CTRL | Qt::Key_Y), "ActionRedo", "",
         [](KeyWindow &k) {
             // Redo needs an undone step: the deletion is taken back here, and the key must remove
             // records 2 and 3 again.
             k.run("ActionDeleteSelectW");
             k.run("ActionUndo");
         },
         [](KeyWindow &k) { return numbers(*k.w) == RowsLeft; }},
        {"Ctrl+Shift+Z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "ActionRedo", "",
         [](KeyWindow &k) {
             k.run("ActionDeleteSelectW");
             k.run("ActionUndo");
         },
         [](KeyWindow &k) { return numbers(*k.w) == RowsLeft; }},
        {"Ctrl+S", QKeySequence(Qt::CTRL | Qt::Key_S), "ActionSave", "Ctrl+S",
         [](KeyWindow &k) { k.run("ActionDeleteSelectW"); },
         [](KeyWindow &k) { return !k.w->store().isModified(); }},
        {"Ctrl+O", QKeySequence(Qt::CTRL | Qt::Key_O), "ActionOpen", "Ctrl+O",
         [](KeyWindow &k) {
             // Two records instead of four, so the numbers 1 and 2 can come only from the newly
             // opened file. Its path is queued before the key is pressed, ready for the file
             // prompt.
             const QString other = k.f.dir.filePath("other.hygo");
             QVERIFY(writeFile(other, projectOfValues({50, 60})));
             k.f.prompts.files.enqueue(other);
         },
         [](KeyWindow &k) {
             return numbers(*k.w) == QStringList{"1", "2"};
         }},
        {"Ctrl+N", QKeySequence(Qt::CTRL | Qt::Key_N), "ActionNewFile", "Ctrl+N",
         [](KeyWindow &k) { k.f.prompts.files.enqueue(k.f.dir.filePath("new.hygo")); },
         [](KeyWindow &k) {
             // A new project has its own file name and no records, so both the name and the empty
             // table are checked.
             return k.w->store().projectFile().endsWith("/new.hygo") && numbers(*k.w).isEmpty();
         }},
        {"Ctrl+P",
         QKeySequence(Qt::CTRL | Qt::Key_P),
         "ActionReport",
         "Ctrl+P",
         {},
         [](KeyWindow &k) { return k.reportsShown == 1; }},
        {"F1",
         QKeySequence(Qt::Key_F1),
         "ActionHelpChm",
         "F1",
         {},
         [](KeyWindow &k) { return k.f.steps.size() == 1 && k.f.steps[0].endsWith("Help/en/index.html"); }},
        {"Ctrl+R",
         QKeySequence(Qt::CTRL | Qt::Key_R),
         "ActionGaugeRead",
         "Ctrl+R",
         {},
         [](KeyWindow &) { return true; }},
    };
    return cases;
}

// Editing keys in the record's comment box, with rows selected in the table above it.
struct TextKeyCase
{
    const char *name;
    QKeySequence key;
    // The comment box's text after the key, from "wet corner" with its first word selected.
    const char *text;
    // The clipboard after the key, from "before".
    const char *clipboard;
};

// The selection covers the three letters of "wet", so Delete leaves the space in front of
// "corner". Ctrl+Z takes back the whole typing as one step, and so the box ends up empty.
const TextKeyCase TextKeyCases[] = {
    {"Delete deletes the selected text", QKeySequence(Qt::Key_Delete), " corner", "before"},
    {"Ctrl+C copies the selected text", QKeySequence(Qt::CTRL | Qt::Key_C), "wet corner", "wet"},
    {"Ctrl+Z undoes the typing", QKeySequence(Qt::CTRL | Qt::Key_Z), "", "before"},
};

} // namespace

class MainKeysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachKeyRunsItsCommandFromTheTable_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < keyCases().size(); ++i)
            QTest::newRow(keyCases()[i].name) << int(i);
    }
    void eachKeyRunsItsCommandFromTheTable()
    {
        QFETCH(int, index);
        const KeyCase &c = keyCases()[size_t(index)];
        KeyWindow k;
        QAction *action = part<QAction>(*k.w, c.action);
        // The key need not be the first of the action's shortcuts: Ctrl+Y and Ctrl+Shift+Z both
        // belong to ActionRedo.
        QVERIFY(action->shortcuts().contains(c.key));
        // A menu shows just the primary shortcut, which is what shortcut() returns. An empty
        // string has the terminator as its first character, so second keys skip this check.
        if (*c.shown)
            QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(c.shown)));
        // An action knows the widgets it was added to; one of them has to be a menu, or the user
        // would not find the command there.
        const QObjectList shownIn = action->associatedObjects();
        QVERIFY(
            std::any_of(shownIn.begin(), shownIn.end(), [](QObject *o) { return qobject_cast<QMenu *>(o); }));
        if (c.before)
            c.before(k);
        // The preparation may have changed the rows and with them the selection, so both focus and
        // selection are set anew.
        k.focusTable();
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(k.table(), c.key);
        // Exactly one: 0 would mean the key was lost, 2 that it ran twice. For Ctrl+R, whose done
        // returns true outright, this count is the check on the key press.
        QCOMPARE(triggered.count(), 1);
        QVERIFY(c.done(k));
    }

    // A key takes no command that cannot run now: with nothing to undo, Ctrl+Z leaves the rows.
    void aDisabledCommandTakesNoKey()
    {
        KeyWindow k;
        // Rows 2 and 3 are selected but nothing has been changed yet, so there is no step to undo.
        QVERIFY(!part<QAction>(*k.w, "ActionUndo")->isEnabled());
        QTest::keySequence(k.table(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(numbers(*k.w), AllRows);
    }

    void editingKeysInTheCommentBoxEditItsText_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < std::size(TextKeyCases); ++i)
            QTest::newRow(TextKeyCases[i].name) << int(i);
    }
    void editingKeysInTheCommentBoxEditItsText()
    {
        QFETCH(int, index);
        const TextKeyCase &c = TextKeyCases[index];
        KeyWindow k;
        // A deletion undone: both Undo and Redo could run on the project now.
        k.run("ActionDeleteSelectW");
        k.run("ActionUndo");
        k.focusTable();
        // A known text, so that a copy made by the wrong command would show up in the clipboard.
        QGuiApplication::clipboard()->setText("before");
        auto *memo = part<QPlainTextEdit>(*k.w, "MemoCommentW");
        memo->setFocus();
        QTest::keyClicks(memo, "wet corner");
        QTextCursor cursor = memo->textCursor();
        // The first call puts anchor and position at 0, the second moves the position alone to 3.
        // textCursor() returned a copy, so the selection reaches the box only with setTextCursor.
        cursor.setPosition(0);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);

        // Held by shared pointers because a QSignalSpy is a QObject and cannot be copied into a
        // list. They are created after the set-up, whose own delete and undo would otherwise be
        // counted.
        QList<std::shared_ptr<QSignalSpy>> commands;
        for (const char *name : {"ActionDeleteSelectW", "ActionCopySelectW", "ActionUndo", "ActionRedo"})
            commands << std::make_shared<QSignalSpy>(part<QAction>(*k.w, name), &QAction::triggered);
        QTest::keySequence(memo, c.key);
        QCOMPARE(memo->toPlainText(), QString::fromUtf8(c.text));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboard));
        for (const auto &command : commands)
            QCOMPARE(command->count(), 0);
        // The selected rows are still there: Delete went to the text and not to the table.
        QCOMPARE(numbers(*k.w), AllRows);
    }
};

QTEST_MAIN(MainKeysTest)
#include "test_main_keys.moc"
