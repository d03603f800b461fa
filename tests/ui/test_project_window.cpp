/*
 * Plays a user at the main window: opens, saves, closes and deletes project files through its
 * named actions, types comments, and checks the grids, title, status line, recent items and the
 * bytes on disk. A test makes a MainWindowFixture first and then a MainWindow from its options, so
 * the window is destroyed before the fixture. Answers are scripted: paths go into prompts.files
 * and replies into prompts.expect before the action that needs them is triggered, and
 * prompts.asked holds the questions that came up. Comments are proved stored by closing the
 * project and opening it again from its recent item.
 */
#include "MainWindowFixture.h"
#include "support/StoredRecords.h"
#include "support/TestArchive.h"
#include "support/TestFiles.h"

#include "core/lang/LangIndex.h"
#include "core/project/ProjectStore.h"
#include "core/tables/GridModel.h"
#include "core/tables/IntakeCounts.h"
#include "ui/tables/ReadCountsDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableView>
#include <QtEndian>
#include <QtTest>

#include <cstdio>

namespace {

// A project file of countW moisture records of pine and countGrad calibration records, each table
// numbered from 1.
QByteArray pineProject(int countW, int countGrad)
{
    const TestArchive archive{
        .moisture = countW, .calibration = countGrad, .numberEachKind = true, .valueStep = 10, .groups = 1};
    return projectFile(archive.records(), "", "Pine");
}

// Opens "site.hygo" of three pine records and one calibration record through File > Open.
QString openSite(MainWindowFixture &f, MainWindow &w)
{
    const QString path = f.dir.filePath("site.hygo");
    // QVERIFY leaves by a plain return, which a function returning a string cannot use, so a
    // failed write is told by an empty path. Callers check for that before going on. A path that
    // is not empty says only that the file was written, not that the window opened it.
    if (!writeFile(path, pineProject(3, 1)))
        return {};
    // The path has to be queued before the trigger: the action asks for the file while trigger()
    // is still running.
    f.prompts.files.enqueue(path);
    part<QAction>(w, "ActionOpen")->trigger();
    return path;
}

// Takes the row as a user counts it, from 1, while the model counts from 0: row 1 is index 0.
void selectRow(QTableView *grid, int tableRow)
{
    grid->setCurrentIndex(grid->model()->index(tableRow - 1, 0));
}

} // namespace

class ProjectWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openShowsBothTablesAndTheCountsOnTheStatusLine()
    {
        MainWindowFixture f;
        ScriptedPrompts &prompts = f.prompts;
        MainWindow w(f.options());
        const QString path = f.dir.filePath("site.hygo");
        QVERIFY(writeFile(path, pineProject(12, 3)));

        // The grid counts one row more than there are records, 13 for 12 and 4 for 3 below, and
        // shows 2 rows when no project is open.
        QCOMPARE(w.gridModel(ProjectTable::W)->gridRowCount(), 2);
        prompts.files.enqueue(path);
        // Nothing was read: no counts dialog.
        CountsDialogCloser dialogs;
        part<QAction>(w, "ActionOpen")->trigger();
        QVERIFY(dialogs.seen.isEmpty());
        QCOMPARE(w.gridModel(ProjectTable::W)->gridRowCount(), 13);
        QCOMPARE(w.gridModel(ProjectTable::Grad)->gridRowCount(), 4);
        QCOMPARE(w.gridModel(ProjectTable::W)->cellAt(0, 1), QString("2020.08.05"));
        QCOMPARE(w.gridModel(ProjectTable::W)->cellAt(3, 2), QString("Pine"));
        QCOMPARE(w.gridModel(ProjectTable::Grad)->cellAt(2, 3), QString("03"));
        QCOMPARE(w.windowTitle(), QString("HYGO - site"));
        QCOMPARE(w.statusText(), QString("Opened project \"site\" (12 + 3 records)"));
        QCOMPARE(part<QAction>(w, "itmProject1")->text(), path);
        QVERIFY(part<QAction>(w, "itmProject1")->isVisible());
        QVERIFY(part<QAction>(w, "ActionHistoryClear")->isEnabled());

        // Whole rows are selected, and a range of rows can be.
        part<QTableView>(w, "StringGridW")->selectRow(2);
        // A row has nine columns, so nine selected indexes mean exactly one whole row, though
        // selectRow(2) was the only call.
        QCOMPARE(part<QTableView>(w, "StringGridW")->selectionModel()->selectedIndexes().size(), 9);

        part<QAction>(w, "ActionClose")->trigger();
        // Nothing was changed since the open, so closing must not ask whether to save.
        QVERIFY(prompts.asked.isEmpty());
        QCOMPARE(w.gridModel(ProjectTable::W)->gridRowCount(), 2);
        // The row count of 2 does not say by itself that no record is left, so the model is asked
        // as well.
        QVERIFY(w.gridModel(ProjectTable::W)->isEmptyTable());
        QCOMPARE(w.windowTitle(), QString("HYGO"));
        QCOMPARE(w.statusText(), QString("Project \"site\" closed"));
    }

    void openedFromTheCommandLineByARelativePath()
    {
        MainWindowFixture f;
        MainWindow w(f.options());
        QVERIFY(writeFile(f.dir.filePath("site.hygo"), pineProject(2, 1)));
        // The working directory belongs to the whole process. It is put back straight after the
        // open and before any check, because a failed QCOMPARE returns at once and would leave the
        // later tests in a temporary folder that is then removed.
        const QString before = QDir::currentPath();
        QDir::setCurrent(f.dir.path());
        w.openProjectFile("site.hygo");
        QDir::setCurrent(before);
        QCOMPARE(w.windowTitle(), QString("HYGO - site"));
        // The recent item must hold the full path, since the relative one means nothing once the
        // working directory has changed back.
        QCOMPARE(part<QAction>(w, "itmProject1")->text(), f.dir.filePath("site.hygo"));

        // A file that is not there, or is no project, is said, and the open project stays open and shown.
        w.openProjectFile(f.dir.filePath("missing.hygo"));
        QCOMPARE(f.prompts.asked.size(), 1);
        // The extension is right but the content is not: the eight bytes of the PNG signature and
        // 900 more. The refusal therefore has to come from reading the file, not from its name.
        QVERIFY(writeFile(f.dir.filePath("picture.hygo"),
                          QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(900, 'x')));
        w.openProjectFile(f.dir.filePath("picture.hygo"));
        QCOMPARE(f.prompts.asked.size(), 2);
        QVERIFY(f.prompts.asked.last().text.startsWith("Project file is damaged."));
        QCOMPARE(w.windowTitle(), QString("HYGO - site"));
        // Three rows are the two records of site.hygo plus one, so neither failed open has touched
        // the table.
        QCOMPARE(w.gridModel(ProjectTable::W)->gridRowCount(), 3);
    }

    void aNameThatIsNotUtf8OpensNoProject()
    {
        MainWindowFixture f;
        // The byte E9 begins a three-byte sequence in UTF-8 and the dot cannot continue it, so a
        // decoder puts U+FFFD in its place. That gives exactly the name of the lookalike, which is
        // a valid project and would open without complaint.
        MainWindow w(f.options());
        // Decoded, the name of the file given would be that of the other one.
        const QByteArray given = QFile::encodeName(f.dir.path()) + "/site\xE9.hygo";
        const QString lookalike = f.dir.filePath(QStringLiteral("site\uFFFD.hygo"));
        QVERIFY(writeFile(lookalike, pineProject(2, 1)));
        // Made with fopen because QFile takes a QString and could not carry the lone byte. The
        // file has to exist, so that the refusal is about its name and not about a missing file.
        std::FILE *raw = std::fopen(given.constData(), "wb");
        QVERIFY(raw);
        std::fclose(raw);

        w.openCommandLineProject(given);
        QCOMPARE(f.prompts.asked.size(), 1);
        // The doubled backslash makes the message show the bad byte as the four characters \xE9,
        // so a user can tell which file is meant.
        QCOMPARE(f.prompts.asked.last().text,
                 QString("The file name \"%1/site\\xE9.hygo\" is not UTF-8. No project was opened.")
                     .arg(f.dir.path()));
        QCOMPARE(w.windowTitle(), QString("HYGO"));
        QVERIFY(w.gridModel(ProjectTable::W)->isEmptyTable());
        QCOMPARE(readBytes(lookalike), pineProject(2, 1));
        QCOMPARE(std::remove(given.constData()), 0); // which the temporary folder's removal cannot name
    }

    void commentsSurviveSaveAndReopen()
    {
        MainWindowFixture f;
        ScriptedPrompts &prompts = f.prompts;
        MainWindow w(f.options());
        const QString path = f.dir.filePath("site.hygo");
        QVERIFY(writeFile(path, pineProject(3, 1)));
        prompts.files.enqueue(path);
        part<QAction>(w, "ActionOpen")->trigger();

        part<QPlainTextEdit>(w, "MemoComment")->setPlainText("whole site\nsecond line");
        // The text is still waiting for the timer here, yet the title already has its star: a
        // change counts as soon as it is typed, not when it is stored.
        QVERIFY(part<QTimer>(w, "TimerWriteComment")->isActive());
        QCOMPARE(w.windowTitle(), QString("HYGO - site *"));
        selectRow(part<QTableView>(w, "StringGridW"), 1);
        part<QPlainTextEdit>(w, "MemoCommentW")->setPlainText("first record");
        selectRow(part<QTableView>(w, "StringGridW"), 2); // within the five seconds: stored for row 1
        QCOMPARE(part<QPlainTextEdit>(w, "MemoCommentW")->toPlainText(), QString());
        part<QPlainTextEdit>(w, "MemoCommentW")->setPlainText("second record");
        // The second text was typed a moment ago and may still be waiting for the timer, so Save
        // has to store it before writing the file. The reopen below would otherwise show row 2
        // without it.
        part<QAction>(w, "ActionSave")->trigger();
        QCOMPARE(w.windowTitle(), QString("HYGO - site"));
        QCOMPARE(w.statusText(), QString("Project saved"));

        part<QAction>(w, "ActionClose")->trigger();
        // The memo is empty after the close, so what it shows after the reopen comes from the file
        // and is not left over in the widget.
        QCOMPARE(part<QPlainTextEdit>(w, "MemoComment")->toPlainText(), QString());
        part<QAction>(w, "itmProject1")->trigger();
        QCOMPARE(part<QPlainTextEdit>(w, "MemoComment")->toPlainText(), QString("whole site\nsecond line"));
        QCOMPARE(w.windowTitle(), QString("HYGO - site"));
        // Row 1 is selected at open.
        QCOMPARE(part<QPlainTextEdit>(w, "MemoCommentW")->toPlainText(), QString("first record"));
        selectRow(part<QTableView>(w, "StringGridW"), 2);
        QCOMPARE(part<QPlainTextEdit>(w, "MemoCommentW")->toPlainText(), QString("second record"));
        QVERIFY(prompts.asked.isEmpty());
    }

    void newProjectAndDelete()
    {
        MainWindowFixture f;
        ScriptedPrompts &prompts = f.prompts;
        MainWindow w(f.options());
        prompts.files.enqueue(f.dir.filePath("report"));
        part<QAction>(w, "ActionNewFile")->trigger();
        // The name the window proposed is kept in choices, apart from the name the script answered
        // with, "report", which gets its extension added.
        QCOMPARE(prompts.choices.last().fileName, QString("NewProject0.hygo"));
        QCOMPARE(w.windowTitle(), QString("HYGO - report"));
        QCOMPARE(w.statusText(), QString("New project created \"report\""));
        QVERIFY(QFile::exists(f.dir.filePath("report.hygo")));

        // Deleting asks first, so the Yes has to be waiting before the trigger.
        prompts.expect(Prompts::Button::Yes);
        part<QAction>(w, "ActionDeleteProject")->trigger();
        QVERIFY(!QFile::exists(f.dir.filePath("report.hygo")));
        // The deleted project was the only recent one. Its item goes with the file, and with no
        // item left there is nothing to clear.
        QVERIFY(!part<QAction>(w, "itmProject1")->isVisible());
        QVERIFY(!part<QAction>(w, "ActionHistoryClear")->isEnabled());
        QCOMPARE(w.statusText(), QString("Project \"report\" deleted"));
    }

    void saveAsAddsTheExtensionAndTheRecentItem()
    {
        MainWindowFixture f;
        MainWindow w(f.options());
        const QString path = openSite(f, w);
        QVERIFY(!path.isEmpty());
        f.prompts.files.enqueue(f.dir.filePath("site1"));
        part<QAction>(w, "ActionSaveAs")->trigger();
        QVERIFY(QFile::exists(f.dir.filePath("site1.hygo")));
        // Only the name with the extension may appear on disk; a file under the bare name would
        // mean it was written before the extension was added.
        QVERIFY(!QFile::exists(f.dir.filePath("site1")));
        QCOMPARE(w.windowTitle(), QString("HYGO - site1"));
        // The newest file comes first, and the project it was saved from moves down to second
        // place.
        QCOMPARE(part<QAction>(w, "itmProject1")->text(), f.dir.filePath("site1.hygo"));
        QCOMPARE(part<QAction>(w, "itmProject2")->text(), path);
    }

    // The window is the one writer of the project it has open: hygo-cli's delete is refused, naming
    // the window's process, and the window's Save keeps what the window shows; a second window opens
    // it read-only, and says so in its title.
    void aProjectOpenInTheWindowHasNoOtherWriter()
    {
        MainWindowFixture f;
        MainWindow w(f.options());
        const QString path = openSite(f, w);
        QVERIFY(!path.isEmpty());

        // A real second process is used, because the refusal has to name the process that holds
        // the project.
        QProcess cli;
        cli.start(QStringLiteral(HYGO_CLI),
                  {QStringLiteral("delete"), path, QStringLiteral("--rows"), QStringLiteral("1-2")});
        // This wait does not run the window's event loop, so the refusal cannot depend on the
        // window handling an event meanwhile.
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 1);
        const QString said = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("is being changed by ui_test_project_window (process %1 on ")
                                   .arg(QCoreApplication::applicationPid())),
                 qPrintable(said));
        part<QAction>(w, "ActionSave")->trigger();
        const QByteArray saved = readBytes(path);
        // The count of moisture records is a little-endian 32-bit number at byte 8. It must be 3;
        // had the deletion of rows 1-2 gone through and been kept, it would be 1.
        QCOMPARE(qFromLittleEndian<quint32>(saved.constData() + 8), 3u); // CountW

        MainWindowFixture other;
        // The first window is still alive and holds the project, which is what makes this one ask.
        // Its own fixture keeps its prompts apart from those of the first.
        MainWindow second(other.options());
        other.prompts.files.enqueue(path);
        other.prompts.expect(
            QStringLiteral("The project \"site\" is open for writing in ui_test_project_window"),
            Prompts::Button::Yes);
        part<QAction>(second, "ActionOpen")->trigger();
        QCOMPARE(second.windowTitle(), QString("HYGO - site [read-only]"));
        other.prompts.expect(QStringLiteral("The project is open read-only"), Prompts::Button::Ok);
        // An empty answer is a cancelled file dialog: should Save ask for another file, it gets
        // none, and the project's bytes must stay as they were.
        other.prompts.files.enqueue(std::nullopt);
        part<QAction>(second, "ActionSave")->trigger();
        QCOMPARE(readBytes(path), saved);
    }

    // The comment block is Windows-1251: what it cannot hold is taken out as it is typed or pasted,
    // with a word on the status line, so that nothing is lost unseen at the save.
    void commentsRefuseWhatTheFileCannotStore()
    {
        MainWindowFixture f;
        MainWindow w(f.options());
        QVERIFY(!openSite(f, w).isEmpty());
        selectRow(part<QTableView>(w, "StringGridW"), 1);
        auto *memo = part<QPlainTextEdit>(w, "MemoCommentW");
        memo->setFocus();
        // Typed key by key, as a keyboard with these letters sends them.
        for (const QChar c : QString::fromUtf8("Müller ✓ 5 °C, Łódź")) {
            // Each character is a key press of its own, carried as the event's text because no key
            // code fits these letters. One QChar at a time is enough, as none of them needs a
            // surrogate pair.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(memo, &press);
        }
        // Of the word "Łódź" only the d is left. The degree sign stays because Windows-1251 has
        // it, and the two spaces are those that stood on either side of the tick.
        QCOMPARE(memo->toPlainText(), QString::fromUtf8("Mller  5 °C, d"));
        // Only ź is named, since each key press is an edit of its own and the line tells of the
        // last one. The insertion below is a single edit and so names both characters it lost.
        QCOMPARE(w.statusText(),
                 QString::fromUtf8("Cannot be stored in the project file (Windows-1251), left out: ź"));
        memo->insertPlainText(QString::fromUtf8("Б✓ö"));
        QCOMPARE(memo->toPlainText(), QString::fromUtf8("Mller  5 °C, dБ"));
        QCOMPARE(w.statusText(),
                 QString::fromUtf8("Cannot be stored in the project file (Windows-1251), left out: ✓ö"));
        QCOMPARE(w.windowTitle(), QString("HYGO - site *"));

        part<QAction>(w, "ActionSave")->trigger();
        part<QAction>(w, "ActionClose")->trigger();
        part<QAction>(w, "itmProject1")->trigger();
        selectRow(part<QTableView>(w, "StringGridW"), 1);
        QCOMPARE(part<QPlainTextEdit>(w, "MemoCommentW")->toPlainText(),
                 QString::fromUtf8("Mller  5 °C, dБ"));
    }
};

// The test class is declared in this source file, so its moc output has to be included after it,
// where the class is already known.
QTEST_MAIN(ProjectWindowTest)
#include "test_project_window.moc"
