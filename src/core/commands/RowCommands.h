#pragma once

#include "core/project/ProjectView.h"
#include "core/shell/Prompts.h"

#include <QString>

#include <optional>

class CommentEditor;
class GridModel;
class ProjectStore;
class TextCatalogue;

// The four sort commands: the whole table or the selected block, ascending or descending.
enum class SortAction { Up, Dn, BlockUp, BlockDn };

// What the row commands need of the main window beyond the store's view.
class RowCommandsView
{
public:
    virtual ~RowCommandsView() = default;
    virtual GridModel &gridModel(ProjectTable table) = 0;
    // The column under the table's last mouse-down position; below 0 when it was outside every column.
    virtual int clickedColumn(ProjectTable table) = 0;
    // Replaces the clipboard's content with plain text.
    virtual void setClipboardText(const QString &text) = 0;
    // A long sort's progress: straight into the status line, not the history, and the window repaints.
    virtual void showSortProgress(const QString &text) = 0;
};

// The Edit menu's and the tables' context menu's commands on rows: copy, sort and delete. Sorting
// and deleting rewrite the table's working file in one step and change the table only when that
// succeeded, so the table and the project always hold the same records in the same order.
class RowCommands
{
public:
    RowCommands(ProjectStore &store, ProjectView &view, RowCommandsView &window, Prompts &prompts,
                CommentEditor &comments);

    bool copyTable();
    bool copySelection();
    // Both are false only when the working file could not be rewritten (the user has been told);
    // nothing to sort or delete is no failure.
    bool sortRows(SortAction action);
    bool deleteSelectedRows();
    // Before the context menu opens: whether the block sorts are enabled (not for a one-row
    // selection); nothing when no table page is open, which leaves them as they are.
    std::optional<bool> prepareContextMenu();

    // Rows first..last (1 and on) of columns 0..columns-1 as tab-separated lines, each ended by
    // CR LF, onto the clipboard; an empty table gives the "NoData" message instead.
    // False when there was nothing to copy.
    bool copyRowsToClipboard(ProjectTable table, int first, int last, int columns);

private:
    std::optional<ProjectTable> activeTable();
    QString workingFile(ProjectTable table) const;
    void showFileError(int result);
    void showMessage(const QString &text, Prompts::Icon icon);

    ProjectStore &m_store;
    const TextCatalogue &m_texts;
    ProjectView &m_view;
    RowCommandsView &m_window;
    Prompts &m_prompts;
    CommentEditor &m_comments;
};
