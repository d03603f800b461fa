/*
 * Runs the row commands of the moisture table, sorting, deleting and copying, on a window whose
 * records get the values listed in the test. A test selects rows or right-clicks a cell, triggers
 * the action and compares the record numbers left in the grid, the status line or the clipboard.
 * The popup menu comes first where a command depends on it: the right click chooses the column to
 * sort by, and aboutToShow brings the block commands up to date.
 */
#include "OpenProjectWindow.h"

#include "core/project/ProjectStore.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

class RowCommandsWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rightClickedColumnSortsAndUndoRestores()
    {
        OpenWindow o({30, 10, 20, 5});
        MainWindow &w = *o.w;
        QCOMPARE(numbers(w), (QStringList{"1", "2", "3", "4"}));

        // The sort action is not told a column; it takes the one under the right click. The middle
        // of a cell in column 4 is used so that the click surely lands in it.
        const QRect moisture =
            part<QTableView>(w, "StringGridW")->visualRect(w.gridModel(ProjectTable::W)->index(0, 4));
        QTest::mouseClick(part<QTableView>(w, "StringGridW")->viewport(), Qt::RightButton, {},
                          moisture.center());
        // The menu opened by the click is closed again, so that it does not stay in the way of the
        // action and the checks.
        part<QMenu>(w, "PopupMenu1")->close();
        part<QAction>(w, "ActionSortUp")->trigger();
        // Records 1 to 4 hold 30, 10, 20 and 5, so rising order is 5, 10, 20, 30: records 4, 2, 3,
        // 1.
        QCOMPARE(numbers(w), (QStringList{"4", "2", "3", "1"}));
        QCOMPARE(w.statusText(), QString("The table is sorted by the column \"Humidity, %\""));
        QVERIFY(w.store().isModified());

        part<QAction>(w, "ActionUndo")->trigger();
        QCOMPARE(numbers(w), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(w.statusText(), QString("Sorting undone"));
    }

    void blockSortsNeedMoreThanOneRow()
    {
        OpenWindow o({30, 10, 20});
        MainWindow &w = *o.w;
        selectRows(part<QTableView>(w, "StringGridW"), 2, 2);
        // Sending the signal by hand refreshes the enabled state of the actions without a menu on
        // the screen.
        Q_EMIT part<QMenu>(w, "PopupMenu1")->aboutToShow();
        QVERIFY(!part<QAction>(w, "ActionSortBlockUp")->isEnabled());
        QVERIFY(!part<QAction>(w, "ActionSortBlockDn")->isEnabled());
        QVERIFY(part<QAction>(w, "ActionSortUp")->isEnabled());

        selectRows(part<QTableView>(w, "StringGridW"), 1, 3);
        Q_EMIT part<QMenu>(w, "PopupMenu1")->aboutToShow();
        QVERIFY(part<QAction>(w, "ActionSortBlockUp")->isEnabled());
        QVERIFY(part<QAction>(w, "ActionSortBlockDn")->isEnabled());
    }

    void deletingTheLastRowsSelectsTheNewLastRow()
    {
        OpenWindow o({10, 20, 30, 40, 50});
        MainWindow &w = *o.w;
        selectRows(part<QTableView>(w, "StringGridW"), 4, 5);
        part<QAction>(w, "ActionDeleteSelectW")->trigger();
        QCOMPARE(numbers(w), (QStringList{"1", "2", "3"}));
        const QModelIndexList selected = part<QTableView>(w, "StringGridW")->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        // Rows 4 and 5 of five are gone, so the selection falls back to row 3, the last one left;
        // row() counts from 0, hence the 1 added.
        QCOMPARE(selected.front().row() + 1, 3);
        QCOMPARE(w.statusText(), QString("The selected results deleted"));
    }

    void copyingAnEmptyTableLeavesTheClipboard()
    {
        OpenWindow o({});
        MainWindow &w = *o.w;
        // A known text is put there first: finding it afterwards shows that the clipboard was left
        // alone and not cleared.
        QGuiApplication::clipboard()->setText("kept");
        part<QAction>(w, "ActionCopyAllW")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
        QCOMPARE(o.f.prompts.asked.size(), 1);
        QCOMPARE(o.f.prompts.asked.front().text, QString("No data to copy"));
    }

    void copyPutsTheSelectedRowsOnTheClipboard()
    {
        OpenWindow o({10, 25});
        MainWindow &w = *o.w;
        selectRows(part<QTableView>(w, "StringGridW"), 2, 2);
        part<QAction>(w, "ActionCopySelectW")->trigger();
        // The value 25 prints as 2.5. Nine cells are parted by eight tabs, and the empty ones at
        // the end keep theirs, so the columns line up when pasted.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("2020.08.05\t09:01:00\t2\tBirch\t2.5\tBuilt-in\t\t\t\r\n"));
    }
};

QTEST_MAIN(RowCommandsWindowTest)
#include "test_row_commands.moc"
