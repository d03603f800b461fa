#include "MainWindowFixture.h"
#include "support/StoredRecords.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/project/ProjectStore.h"
#include "core/tables/GridModel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

// A project whose moisture table shows records numbered 1.. with these values (tenths).
QByteArray project(const QList<qint16> &values)
{
    QList<MeterRecord> records;
    for (qsizetype i = 0; i < values.size(); ++i)
        records << TestRecord(quint32(i + 1)).date(20, 8, 5).time(9, quint8(i)).value(values[i]).record();
    return projectFile(records);
}

QStringList numbers(const MainWindow &w)
{
    QStringList out;
    for (int r = 1; r <= w.m_moistureModel->recordRows(); ++r)
        out << w.m_moistureModel->cellAt(2, r);
    return out;
}

void selectRows(QTableView *grid, int top, int bottom)
{
    const QAbstractItemModel *m = grid->model();
    grid->selectionModel()->select(
        QItemSelection(m->index(top - 1, 0), m->index(bottom - 1, m->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

// The main window, shown, with a project of these values open on the moisture page.
struct OpenWindow
{
    MainWindowFixture f;
    std::unique_ptr<MainWindow> w;
    CountsDialogCloser counts;

    explicit OpenWindow(const QList<qint16> &values)
    {
        w = f.make();
        const QString path = f.dir.filePath("site.hygo");
        QVERIFY(writeFile(path, project(values)));
        f.prompts.files.enqueue(path);
        w->chooseAndOpenProject();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->m_pages->setCurrentWidget(w->m_moisturePage);
    }
};

} // namespace

class RowCommandsWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rightClickedColumnSortsAndUndoRestores()
    {
        OpenWindow o({30, 10, 20, 5});
        MainWindow &w = *o.w;
        QCOMPARE(numbers(w), (QStringList{"1", "2", "3", "4"}));

        const QRect moisture = w.m_moistureTable->visualRect(w.m_moistureModel->index(0, 4));
        QTest::mouseClick(w.m_moistureTable->viewport(), Qt::RightButton, {}, moisture.center());
        w.m_tableMenu->close();
        w.m_sortUpAction->trigger();
        QCOMPARE(numbers(w), (QStringList{"4", "2", "3", "1"}));
        QCOMPARE(w.statusText(), QString("The table is sorted by the column \"Humidity, %\""));
        QVERIFY(w.store().isModified());

        w.m_undoAction->trigger();
        QCOMPARE(numbers(w), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(w.statusText(), QString("Sorting canceled"));
    }

    void blockSortsNeedMoreThanOneRow()
    {
        OpenWindow o({30, 10, 20});
        MainWindow &w = *o.w;
        selectRows(w.m_moistureTable, 2, 2);
        Q_EMIT w.m_tableMenu->aboutToShow();
        QVERIFY(!w.m_sortBlockUpAction->isEnabled());
        QVERIFY(!w.m_sortBlockDownAction->isEnabled());
        QVERIFY(w.m_sortUpAction->isEnabled());

        selectRows(w.m_moistureTable, 1, 3);
        Q_EMIT w.m_tableMenu->aboutToShow();
        QVERIFY(w.m_sortBlockUpAction->isEnabled());
        QVERIFY(w.m_sortBlockDownAction->isEnabled());
    }

    void deletingTheLastRowsSelectsTheNewLastRow()
    {
        OpenWindow o({10, 20, 30, 40, 50});
        MainWindow &w = *o.w;
        selectRows(w.m_moistureTable, 4, 5);
        w.m_deleteRowsAction->trigger();
        QCOMPARE(numbers(w), (QStringList{"1", "2", "3"}));
        const QModelIndexList selected = w.m_moistureTable->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.front().row() + 1, 3);
        QCOMPARE(w.statusText(), QString("The selected results deleted"));
    }

    void copyingAnEmptyTableLeavesTheClipboard()
    {
        OpenWindow o({});
        MainWindow &w = *o.w;
        QGuiApplication::clipboard()->setText("kept");
        w.m_copyTableAction->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
        QCOMPARE(o.f.prompts.asked.size(), 1);
        QCOMPARE(o.f.prompts.asked.front().text, QString("No data to copy"));
    }

    void copyPutsTheSelectedRowsOnTheClipboard()
    {
        OpenWindow o({10, 25});
        MainWindow &w = *o.w;
        selectRows(w.m_moistureTable, 2, 2);
        w.m_copySelectionAction->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("2020.08.05\t09:01:00\t2\tBirch\t2.5\tBuilt-in\t\t\t\r\n"));
    }
};

QTEST_MAIN(RowCommandsWindowTest)
#include "test_row_commands.moc"
