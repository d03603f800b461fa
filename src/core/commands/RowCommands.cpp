/*
 * Copies, sorts and deletes rows of the table whose page is open. The commands take their rows
 * from the view's selection or from the whole grid, with data rows counted from 1. Sorting and
 * deleting first record an undo step, then rewrite the working file, and go on to the grid and the
 * project's state only when the result is Done. A failed rewrite ends the command with false and
 * leaves the grid as it was. After a success the project is marked modified, the row comments are
 * reloaded and the status line tells the outcome.
 */
#include "core/commands/RowCommands.h"

#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/tables/CommentEditor.h"
#include "core/tables/GridModel.h"
#include "core/tables/RecordRewrite.h"
#include "core/tables/SortOrder.h"

#include <QLocale>

namespace {

// What an undo or redo did, in words that cannot be read as a sort or delete that was cancelled.
const TextPair SortUndoStatus{"Сортировка отменена", "Sorting undone"};
const TextPair SortRedoStatus{"Сортировка восстановлена", "Sorting redone"};
const TextPair SortUndoHint{"Отмена сортировки", "Undo sorting"};
const TextPair SortRedoHint{"Восстановление сортировки", "Redo sorting"};
const TextPair DeleteUndoStatus{"Удаление строк отменено", "Deleting rows undone"};
const TextPair DeleteRedoStatus{"Удаление строк восстановлено", "Deleting rows redone"};
const TextPair DeleteUndoHint{"Отмена удаления строк", "Undo deleting rows"};
const TextPair DeleteRedoHint{"Восстановление удаления строк", "Redo delete rows"};

const TextPair TableSorting{"Сортировка таблицы...", "Table sorting..."};
// Ends with an opening quote: sortRows() appends the column's heading and the closing quote.
const TextPair TableSorted{"Таблица отсортирована по столбцу \"", "The table is sorted by the column \""};
const TextPair BlockSorting{"Сортировка выделенного блока...", "Block sorting..."};
const TextPair BlockSorted{"Блок отсортирован по столбцу \"", "The block is sorted by the column \""};
const TextPair SortedByKey{"Блок отсортирован по столбцам \"Дата-Время-Номер\"",
                           "The block is sorted by the columns \"Date-Time-Number\""};

} // namespace

RowCommands::RowCommands(ProjectStore &store, ProjectView &view, RowCommandsView &window, Prompts &prompts,
                         CommentEditor &comments)
    : m_store(store)
    , m_texts(store.texts())
    , m_view(view)
    , m_window(window)
    , m_prompts(prompts)
    , m_comments(comments)
{}

// Answers from the open page alone. On a page without a table the result is empty, and the callers
// return before they touch a grid or a file.
std::optional<ProjectTable> RowCommands::activeTable()
{
    switch (m_view.openPage()) {
    case PageW: return ProjectTable::W;
    case PageGrad: return ProjectTable::Grad;
    default: return std::nullopt;
    }
}

QString RowCommands::workingFile(ProjectTable table) const
{
    return table == ProjectTable::W ? m_store.archiveFileW() : m_store.archiveFileGrad();
}

void RowCommands::showMessage(const QString &text, Prompts::Icon icon)
{
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = text;
    m.icon = icon;
    m.buttons = {Prompts::Button::Ok};
    m.preset = Prompts::Button::Ok;
    m_prompts.ask(m);
}

// Takes a RewriteResult as an int. Only a failed read and a failed write have a message here;
// other values show nothing.
void RowCommands::showFileError(int result)
{
    if (result == int(RewriteResult::ReadFailed))
        showMessage(m_view.getLangMessage(QStringLiteral("ErrReadFile")), Prompts::Icon::Warning);
    else if (result == int(RewriteResult::WriteFailed))
        showMessage(m_view.getLangMessage(QStringLiteral("ErrWriteFile")), Prompts::Icon::Warning);
}

bool RowCommands::copyRowsToClipboard(ProjectTable table, int first, int last, int columns)
{
    const GridModel &grid = m_window.gridModel(table);
    // Column 1 of the first data row stands for the whole table: when it is blank, the table
    // counts as empty. The other two tests turn away a range that starts above the first data row
    // or runs backwards.
    if (grid.cellAt(1, 1).isEmpty() || first < 1 || last < first) {
        showMessage(m_view.getLangMessage(QStringLiteral("NoData")), Prompts::Icon::None);
        return false;
    }
    QString text;
    // The range may reach past the grid, so it is cut at the last row: with gridRowCount() 6, rows
    // 4..9 copy only rows 4 and 5.
    for (int row = first; row <= std::min(last, grid.gridRowCount() - 1); ++row) {
        for (int c = 0; c < columns; ++c) {
            // The tab goes before each column but the first, so a line has no trailing tab and a
            // paste gains no empty column.
            if (c > 0)
                text += u'\t';
            text += grid.cellAt(c, row);
        }
        text += QStringLiteral("\r\n");
    }
    m_window.setClipboardText(text);
    return true;
}

bool RowCommands::copyTable()
{
    const std::optional<ProjectTable> table = activeTable();
    if (!table)
        return false;
    const GridModel &grid = m_window.gridModel(*table);
    return copyRowsToClipboard(*table, 1, grid.gridRowCount() - 1, grid.columnCount());
}

bool RowCommands::copySelection()
{
    const std::optional<ProjectTable> table = activeTable();
    if (!table)
        return false;
    // Only Top and Bottom of the selection count: whole rows are copied, whichever columns are
    // selected.
    const GridRect selection = m_view.selection(*table);
    return copyRowsToClipboard(*table, selection.Top, selection.Bottom,
                               m_window.gridModel(*table).columnCount());
}

std::optional<bool> RowCommands::prepareContextMenu()
{
    const std::optional<ProjectTable> table = activeTable();
    if (!table)
        return std::nullopt;
    const GridRect selection = m_view.selection(*table);
    return selection.Top != selection.Bottom;
}

bool RowCommands::sortRows(SortAction action)
{
    // Comments still being edited are stored before the rows move, while the row they belong to is
    // still in its old place.
    m_view.storePendingComments();
    m_store.history().pushUndo(m_texts.text(SortUndoStatus), m_texts.text(SortRedoStatus),
                               m_texts.text(SortUndoHint), m_texts.text(SortRedoHint));
    const std::optional<ProjectTable> table = activeTable();
    if (!table)
        return true;
    GridModel &grid = m_window.gridModel(*table);
    const int n = grid.recordRows();
    if (n < 2)
        return true;

    const bool block = action == SortAction::BlockUp || action == SortAction::BlockDn;
    const bool ascending = action == SortAction::Up || action == SortAction::BlockUp;
    int first = 1, last = n;
    if (block) {
        const GridRect selection = m_view.selection(*table);
        // The selection is cut to the rows that hold records: with n = 5, a selection of 0..9
        // becomes 1..5. A block that is left with fewer than two rows has no order to change.
        first = std::max(selection.Top, 1);
        last = std::min(selection.Bottom, n);
        if (last - first < 1)
            return true;
    }
    const QString progressText = m_texts.text(block ? BlockSorting : TableSorting);
    m_view.setStatusBarGeneral(progressText);

    // A column past the last one is folded into -1, like a click outside the columns. The status
    // line below then names the Date-Time-Number key and does not ask the grid for a heading that
    // does not exist.
    int column = m_window.clickedColumn(*table);
    if (column >= grid.columnCount())
        column = -1;
    // The result lists, for each new place in the block, the old place of the row that goes there,
    // both counted from 0 at the block's first row. The grid's rows are put in this order only
    // further down, once the file has been rewritten.
    const std::vector<int> blockOrder =
        sortTableRows(grid, column, first, last, ascending, QLocale().decimalPoint(), [&](int percent) {
            m_window.showSortProgress(progressText + QString::number(percent) + QLatin1Char('%'));
        });

    // The file holds every record of the table; the block's new order within the whole.
    std::vector<int> order(static_cast<size_t>(n));
    // Starts from the unchanged order, so that the records outside the block keep their places.
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = i;
    // Shifts the block's places to places in the file, where grid row 1 is record 0. With n = 5,
    // first = 2 and blockOrder {2, 0, 1}, order becomes {0, 3, 1, 2, 4}.
    for (size_t i = 0; i < blockOrder.size(); ++i)
        order[size_t(first - 1) + i] = first - 1 + blockOrder[i];
    const RewriteResult result =
        reorderRecords({m_prompts, m_view.applicationTitle(), m_store.workingFiles(), m_texts.language()},
                       workingFile(*table), order);
    if (result != RewriteResult::Done) {
        showFileError(int(result));
        return false;
    }
    // The grid gets the block's own order, counted from first, while the file got the order of the
    // whole table; both describe the same move.
    grid.reorderRows(first, blockOrder);
    m_store.setModified();
    m_comments.reloadRowComments();

    if (column < 0)
        m_view.setStatusBarGeneral(m_texts.text(SortedByKey));
    else
        m_view.setStatusBarGeneral(m_texts.text(block ? BlockSorted : TableSorted) + grid.heading(column) +
                                   QLatin1Char('"'));
    return true;
}

bool RowCommands::deleteSelectedRows()
{
    const std::optional<ProjectTable> table = activeTable();
    if (!table)
        return true;
    const GridRect selection = m_view.selection(*table);
    const int shown = m_window.gridModel(*table).recordRows();
    // A selection may reach below the last record: with 10 records, rows 8..15 delete 8..10.
    const int first = std::max(selection.Top, 1), last = std::min(selection.Bottom, shown);
    // No selection, or nothing shown: no record is selected, so none goes.
    if (selection.Top < 1 || first > last)
        return true;
    // An undo step only for a delete that deletes something.
    m_store.history().pushUndo(m_texts.text(DeleteUndoStatus), m_texts.text(DeleteRedoStatus),
                               m_texts.text(DeleteUndoHint), m_texts.text(DeleteRedoHint));

    int removed = 0;
    const RewriteResult result =
        deleteRecords({m_prompts, m_view.applicationTitle(), m_store.workingFiles(), m_texts.language()},
                      workingFile(*table), first, last, &removed);
    if (result != RewriteResult::Done) {
        showFileError(int(result));
        return false;
    }
    const ProjectHeader &header = m_store.header();
    // The counts are unsigned, so no more is taken off than is there: a count of 5 with 7 removed
    // becomes 0 instead of wrapping to a huge number.
    if (*table == ProjectTable::W)
        m_store.setCountW(header.CountW - quint32(std::min<qint64>(removed, header.CountW)));
    else
        m_store.setCountGrad(header.CountGrad - quint32(std::min<qint64>(removed, header.CountGrad)));
    m_store.setModified();

    // The table is emptied and filled anew after the counts have been lowered, not edited row by
    // row.
    m_view.clearGrid(*table);
    if (*table == ProjectTable::W)
        m_view.fillMoistureTable();
    else
        m_view.fillCalibrationTable();
    const GridModel &grid = m_window.gridModel(*table);
    // The cursor stays at the top of the deleted block unless the table has become too short: with
    // gridRowCount() 8 after the refill, a selection that began at row 9 lands on row 7.
    const int row = std::min(selection.Top, grid.gridRowCount() - 1);
    m_view.setSelection(*table, {selection.Left, row, selection.Right, row});
    m_comments.selectCell(*table, row);
    m_comments.reloadRowComments();
    m_view.setStatusBarGeneral(m_view.getLangMessage(QStringLiteral("ResDeleted")));
    return true;
}
