/*
 * Runs the row commands sort, delete and copy on a project file without a window. RowsRun opens
 * the project and turns a row range into a selection, and RowCommands then does the work, with
 * TerminalRows standing in for the window. Sort and delete hold the project lock from before the
 * project is opened until after it is saved; copy takes no lock and saves nothing. The order is
 * open, select, run the command, save.
 */
#include "RowsCommand.h"

#include "CliTexts.h"
#include "CommandArguments.h"
#include "HeadlessSession.h"
#include "WriterLock.h"

#include "core/app/ProgramEnvironment.h"
#include "core/commands/RowCommands.h"
#include "core/tables/HeadlessMemos.h"
#include "core/tables/TableRows.h"

#include <cstdio>

namespace {

// The window's side of the row commands, for a terminal: the clicked column comes from --column
// and the clipboard is standard output.
class TerminalRows : public RowCommandsView
{
public:
    explicit TerminalRows(HeadlessView &view)
        : m_view(view)
    {}
    GridModel &gridModel(ProjectTable table) override { return m_view.grid(table); }
    // The table is ignored, as one run works on one table and has one column.
    int clickedColumn(ProjectTable) override { return column; }
    void setClipboardText(const QString &text) override
    {
        const QByteArray bytes = text.toUtf8();
        // Written by its length and with no line end added, so the output is exactly the text the
        // command composed.
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    void showSortProgress(const QString &) override {}

    // -1 means no column was clicked. runSort sets the column before it sorts.
    int column = -1;

private:
    HeadlessView &m_view;
};

// One row command on an opened project: the table's page is open and the rows are selected.
class RowsRun
{
public:
    explicit RowsRun(const TextCatalogue &texts)
        : m_session(texts)
    {}

    // Must come first: it sets the table that select works on, and false means there is no project
    // to go on with.
    bool open(const QString &project, ProjectTable table)
    {
        m_table = table;
        if (!m_session.open(project))
            return false;
        m_session.view().setOpenPage(table == ProjectTable::W ? PageW : PageGrad);
        return true;
    }
    // Selects the rows; false, said as a usage error, when the table does not have them.
    bool select(const RowRange &rows, const CommandLine &line)
    {
        if (!line.requireRows(rows, m_session.view().grid(m_table).recordRows()))
            return false;
        // Rows 3 to 5 become {0, 3, 0, 5}: both corners lie in column 0 and only the rows differ.
        m_session.view().setSelection(m_table, {0, rows.first, 0, rows.last});
        return true;
    }
    // Saves the project and prints the status line of the command.
    int save()
    {
        // Saves back to the file the store has open. The status line is printed only once that has
        // succeeded.
        if (!m_session.save(m_session.store().projectFile()))
            return 1;
        std::printf("%s\n", m_session.view().status.toUtf8().constData());
        return 0;
    }

private:
    // Declared first because members are initialised in the order of declaration, and the ones
    // below are built from this session's store, view and prompts.
    HeadlessSession m_session;
    HeadlessMemos m_memos;
    CommentEditor m_comments{m_session.store(), m_memos, m_memos};
    ProjectTable m_table = ProjectTable::W;

public:
    TerminalRows window{m_session.view()};
    // Stays last: it is built from window and m_comments, which must exist by then.
    RowCommands commands{m_session.store(), m_session.view(), window, m_session.prompts(), m_comments};
};

} // namespace

int runSort(CommandLine &line)
{
    // Stays true without --column, when the column is -1 and no conversion takes place.
    bool columnOk = true;
    const int column = line.isSet("column") ? line.value("column").toInt(&columnOk) : -1;
    const std::optional<ProjectArguments> given = parseProjectArguments(
        line, {.beforeLang = [&](const ProjectArguments &sofar) {
            // The upper limit depends on the table, so this check needs the arguments parsed so
            // far. With n columns, -1 to n - 1 pass; a word that is not a number fails the first
            // check, and the second is then skipped.
            const int columns = sofar.table == ProjectTable::W ? ColumnsW : ColumnsGrad;
            // The window sorts by the key when a click misses every column; a number given here that
            // names no column is a mistake.
            return line.require(columnOk && column >= -1,
                                line.usageText(CliTexts::WantsColumn).arg(line.value("column"))) &&
                   line.require(column < columns,
                                line.usageText(CliTexts::ColumnOutOfRange).arg(columns - 1).arg(column));
        }});
    const std::optional<int> waitLock = given ? line.waitLock() : std::nullopt;
    if (!waitLock)
        return 2;

    // A local that lives until the function returns, so the lock still covers the save in the last
    // statement.
    const std::unique_ptr<ProjectLock> lock = lockForWriting(given->project, *waitLock, given->lang);
    if (!lock)
        return 1;
    RowsRun run(line.environment().texts());
    if (!run.open(given->project, given->table))
        return 1;
    // Without a row range nothing is selected and the whole table is sorted.
    if (given->rows && !run.select(*given->rows, line))
        return 2;
    run.window.column = column;
    const bool descending = line.isSet("descending");
    // A row range chooses the block sorts, which work on the selection made above; --descending
    // chooses the direction in both cases.
    const SortAction action = given->rows ? (descending ? SortAction::BlockDn : SortAction::BlockUp)
                                          : (descending ? SortAction::Dn : SortAction::Up);
    if (!run.commands.sortRows(action))
        return 1;
    return run.save();
}

int runDelete(CommandLine &line)
{
    // A row range is required here, unlike in sort and copy, so leaving it out cannot delete a
    // whole table.
    const std::optional<ProjectArguments> given = parseProjectArguments(
        line, {.beforeLang = [&](const ProjectArguments &sofar) {
            return line.require(sofar.rows.has_value(), line.usageText(CliTexts::NoRowsToDelete));
        }});
    const std::optional<int> waitLock = given ? line.waitLock() : std::nullopt;
    if (!waitLock)
        return 2;

    const std::unique_ptr<ProjectLock> lock = lockForWriting(given->project, *waitLock, given->lang);
    if (!lock)
        return 1;
    RowsRun run(line.environment().texts());
    if (!run.open(given->project, given->table))
        return 1;
    // The range is present, because the check during parsing refused a line without one.
    if (!run.select(*given->rows, line))
        return 2;
    if (!run.commands.deleteSelectedRows())
        return 1;
    return run.save();
}

int runCopy(CommandLine &line)
{
    // No lock is asked for, since the project is only read.
    const std::optional<ProjectArguments> given = parseProjectArguments(line);
    if (!given)
        return 2;

    RowsRun run(line.environment().texts());
    if (!run.open(given->project, given->table))
        return 1;
    // The whole table without a row range; the text reaches standard output through
    // TerminalRows::setClipboardText.
    if (!given->rows)
        return run.commands.copyTable() ? 0 : 1;
    if (!run.select(*given->rows, line))
        return 2;
    return run.commands.copySelection() ? 0 : 1;
}
