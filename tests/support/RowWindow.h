#pragma once

#include "core/commands/RowCommands.h"
#include "core/tables/HeadlessView.h"

#include <QStringList>

// The window's side of the row commands over a headless view: the clicked column is set by the test,
// the clipboard and the sort's progress are kept.
struct RowWindow : RowCommandsView
{
    explicit RowWindow(HeadlessView &v)
        : view(v)
    {}
    GridModel &gridModel(ProjectTable table) override { return view.grid(table); }
    int clickedColumn(ProjectTable) override { return column; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    void showSortProgress(const QString &text) override { progress << text; }

    HeadlessView &view;
    int column = -1;
    QString clipboard = QStringLiteral("before");
    QStringList progress;
};
