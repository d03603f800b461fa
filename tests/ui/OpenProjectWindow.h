#pragma once

#include "MainWindowFixture.h"
#include "support/StoredRecords.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/tables/GridModel.h"

#include <QAction>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

// A project whose moisture table shows records numbered 1.. with these values (tenths).
inline QByteArray projectOfValues(const QList<qint16> &values)
{
    QList<MeterRecord> records;
    for (qsizetype i = 0; i < values.size(); ++i)
        records << TestRecord(quint32(i + 1)).date(20, 8, 5).time(9, quint8(i)).value(values[i]).record();
    return projectFile(records);
}

// The numbers of the moisture table's records, top down.
inline QStringList numbers(const MainWindow &w)
{
    QStringList out;
    for (int r = 1; r <= w.gridModel(ProjectTable::W)->recordRows(); ++r)
        out << w.gridModel(ProjectTable::W)->cellAt(2, r);
    return out;
}

// Selects the rows top to bottom (counted from 1) of a table.
inline void selectRows(QTableView *grid, int top, int bottom)
{
    const QAbstractItemModel *m = grid->model();
    grid->selectionModel()->select(
        QItemSelection(m->index(top - 1, 0), m->index(bottom - 1, m->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

// The main window, shown, with a project of these values open on the moisture page; `adjust` may
// change the window's options first.
struct OpenWindow
{
    MainWindowFixture f;
    std::unique_ptr<MainWindow> w;

    explicit OpenWindow(const QList<qint16> &values,
                        const std::function<void(MainWindow::Options &)> &adjust = {})
    {
        MainWindow::Options options = f.options();
        if (adjust)
            adjust(options);
        w = std::make_unique<MainWindow>(std::move(options));
        w->createHistoryWindow();
        const QString path = f.dir.filePath("site.hygo");
        QVERIFY(writeFile(path, projectOfValues(values)));
        f.prompts.files.enqueue(path);
        part<QAction>(*w, "ActionOpen")->trigger();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->setOpenPage(PageW);
    }
};
