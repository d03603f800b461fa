/*
 * Checks small pieces of the interface one at a time, without a main window: file filters, typed
 * file names, the application style, shortcuts in text boxes and the language dialog. Two checks
 * are pure string or point conversions; the rest use real widgets and drive them by clicks, key
 * presses or a typed name. Table-driven tests take their rows from the slot of the same name
 * ending in _data, which Qt Test calls first. Widgets and temporary files belong to the single
 * test run that makes them, but the style is set on the application object that all the tests
 * share.
 */
#include "WhenShown.h"

#include "ui/common/QtPrompts.h"
#include "ui/common/SapphireStyle.h"
#include "ui/common/TextBoxKeys.h"
#include "ui/lang/LanguageDialog.h"

#include "core/lang/LangIndex.h"
#include "core/project/ProjectFileName.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

class ShellPartsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The input alternates description and pattern, split by "|". A description that already shows
    // its pattern is kept as it is, a bare one gets the pattern in brackets, and ";" between
    // patterns becomes a space, because Qt keeps ";;" for separating whole filters.
    void fileFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("patterns in the description") << "Файлы проекта (*.hygo)|*.hygo|Все файлы (*.*)|*.*"
                                                     << "Файлы проекта (*.hygo);;Все файлы (*.*)";
        QTest::newRow("bare description") << "Coefficients|*.bin"
                                          << "Coefficients (*.bin)";
        QTest::newRow("several patterns") << "Images|*.bmp;*.jpg"
                                          << "Images (*.bmp *.jpg)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fileFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(QtPrompts::qtFilter(filter), qt);
    }

    // What the user types in the project dialogs, and the file the project commands take: the suffix
    // is added only to a name that has none and does not exist as it is.
    void typedNamesGetTheDefaultSuffix_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("save: no extension") << true << "site1"
                                            << "site1.hygo";
        QTest::newRow("save: another extension") << true << "site1.txt"
                                                 << "site1.txt";
        QTest::newRow("open: no extension") << false << "site2"
                                            << "site2.hygo";
        QTest::newRow("open: a file without extension") << false << "old"
                                                        << "old";
    }
    // Checks the dialog and typedProjectPath together, so it does not matter which of the two adds
    // the suffix: "site2" must end as site2.hygo, while "old" stays bare.
    void typedNamesGetTheDefaultSuffix()
    {
        QFETCH(bool, save);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        // Only the files for the open rows are created. The save rows name files that do not
        // exist, so no overwrite question can interrupt the dialog.
        for (const char *name : {"site2.hygo", "old"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QtPrompts prompts(nullptr);
        Prompts::FileChoice choice;
        choice.filter = QStringLiteral("Projects files (*.hygo)|*.hygo|All files (*.*)|*.*");
        choice.folder = dir.path();
        choice.defaultSuffix = QStringLiteral("hygo");
        // Must be set up before the prompt is called, since that call does not return until the
        // dialog closes.
        WhenShown<QFileDialog> typeName([&](QFileDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(typed);
            // QFileDialog makes accept() protected, but it is public in QDialog; being virtual,
            // the call still runs the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept(); // the Open/Save button
        });
        const std::optional<QString> result = save ? prompts.saveFile(choice) : prompts.openFile(choice);
        QVERIFY(result);
        QCOMPARE(typedProjectPath(*result), dir.filePath(chosen));
    }

    // An empty string means success. The second call names a style that does not exist, and its
    // message must mention the style the user would miss.
    void styleIsAppliedAndAFailureIsReported()
    {
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        QVERIFY(applySapphireKamri(*app).isEmpty());
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(0x0F52BA));
        const QString error = applySapphireKamri(*app, "NoSuchStyle");
        QVERIFY(error.contains("Sapphire Kamri"));
    }

    // A key of a window's command that a watched text box keeps while it can be edited.
    void textBoxKeepsTheWindowsEditingKeys_data()
    {
        QTest::addColumn<bool>("inTheBox");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("commandsRun");
        QTest::newRow("in the box") << true << false << 0;
        QTest::newRow("in a read-only box") << true << true << 1;
        QTest::newRow("elsewhere") << false << false << 1;
    }
    // The same key goes to one window in three situations. Zero runs means the box kept the key;
    // one means it reached the window's command.
    void textBoxKeepsTheWindowsEditingKeys()
    {
        QFETCH(bool, inTheBox);
        QFETCH(bool, readOnly);
        QFETCH(int, commandsRun);
        // A key that no text box claims of itself on any platform.
        const QKeySequence key(Qt::CTRL | Qt::SHIFT | Qt::Key_Y);
        QWidget window;
        auto *box = new QPlainTextEdit(&window);
        box->setReadOnly(readOnly);
        auto *button = new QPushButton("other", &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(button);
        auto *command = new QAction(&window);
        command->setShortcut(key);
        // A shortcut works only once its action has been added to a widget.
        window.addAction(command);
        TextBoxKeys keys({key}, &window);
        keys.watch(box);
        window.show();
        window.activateWindow();
        // Window shortcuts fire only in the active window, so without this wait the rows expecting
        // one run could fail.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget *focus = inTheBox ? static_cast<QWidget *>(box) : button;
        focus->setFocus();
        QSignalSpy run(command, &QAction::triggered);
        QTest::keySequence(focus, key);
        QCOMPARE(run.count(), commandsRun);
    }

    void languageDialogAppliesTheClickedLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("Русский") << false;
        QTest::newRow("English") << true;
    }
    void languageDialogAppliesTheClickedLanguage()
    {
        QFETCH(bool, english);
        QList<quint8> applied;
        LanguageDialog dialog([&](quint8 lang) { applied << lang; }, {});
        QCOMPARE(dialog.windowTitle(), QString("Язык (Language)"));
        dialog.show();
        // Nothing is chosen in advance, so the language applied below can come only from the
        // click.
        QVERIFY(!dialog.m_russianButton->isChecked() && !dialog.m_englishButton->isChecked());
        (english ? dialog.m_englishButton : dialog.m_russianButton)->click();
        // Comparing the whole list also proves that the callback ran exactly once.
        QCOMPARE(applied, QList<quint8>{english ? quint8(LangEnglish) : quint8(LangRussian)});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    // Its title shows whole beside the title bar's buttons, however bold the window manager draws it,
    // and the fixed dialog cannot be maximised.
    void languageDialogShowsItsWholeTitle()
    {
        LanguageDialog dialog({}, {});
        dialog.show();
        QFont bold = dialog.font();
        bold.setBold(true);
        // Bold text is the wider case, so it is measured instead of the dialog's own font, with 60
        // pixels left over for the buttons.
        QVERIFY(dialog.width() >= QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 3 * 20);
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void languageDialogStaysOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("left of the screen") << QPoint(-40, 100) << QPoint(0, 100);
        QTest::newRow("near the right edge") << QPoint(1000, 100) << QPoint(512, 100);
        QTest::newRow("above") << QPoint(100, -3) << QPoint(100, 0);
        QTest::newRow("near the bottom") << QPoint(100, 740) << QPoint(100, 384);
    }
    // A position inside the screen is kept and a negative coordinate becomes 0. Too far right or
    // down, it is pulled back to half the screen: x 1000 becomes 512 of 1024, y 740 becomes 384 of
    // 768. Each axis is corrected without changing the other.
    void languageDialogStaysOnTheScreen()
    {
        QFETCH(QPoint, pos);
        QFETCH(QPoint, expected);
        QCOMPARE(LanguageDialog::keepOnScreen(pos, QRect(0, 0, 1024, 768)), expected);
    }
};

// Creates the QApplication that the widgets and the style test need before any slot runs.
QTEST_MAIN(ShellPartsTest)
#include "test_shell_parts.moc"
