#pragma once

#include "core/tables/GridModel.h"

#include <QGuiApplication>
#include <QStringList>

// Text layout needs a GUI application (offscreen in the tests).
inline void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "test_core_report";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// A table of `columns` columns with headings "H0", "H1", ... and `rows` rows whose cells read
// "r<row>c<column>"; the columns listed in `empty` stay empty.
inline void fillGrid(GridModel &grid, int rows, const QList<int> &empty = {})
{
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setHeading(c, QStringLiteral("H%1").arg(c));
    for (int r = 1; r <= rows; ++r) {
        GridRow row;
        for (int c = 0; c < grid.columnCount(); ++c)
            row.append(empty.contains(c) ? QString() : QStringLiteral("r%1c%2").arg(r).arg(c));
        grid.addLine(row);
    }
}
