#include "RowsCommand.h"

#include "CommandLine.h"
#include "HeadlessSession.h"

#include "core/commands/RowCommands.h"
#include "core/lang/LangIndex.h"
#include "core/tables/HeadlessMemos.h"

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
    int clickedColumn(ProjectTable) override { return column; }
    void setClipboardText(const QString &text) override
    {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    void showSortProgress(const QString &) override {}

    int column = -1;

private:
    HeadlessView &m_view;
};

// One row command on an opened project: the table's page is open and the rows are selected.
class RowsRun
{
public:
    bool open(const QString &project, ProjectTable table)
    {
        m_table = table;
        if (!m_session.valid() || !m_session.store().openProject(project))
            return false;
        m_session.view().setOpenPage(table == ProjectTable::W ? PageW : PageGrad);
        return true;
    }
    // Selects the rows; false, said on standard error, when the table does not have them.
    bool select(const RowRange &rows)
    {
        const int shown = m_session.view().grid(m_table).recordRows();
        if (rows.last > shown) {
            std::fprintf(stderr, "hygo-cli: rows %d-%d are not in the table, which has %d\n", rows.first,
                         rows.last, shown);
            return false;
        }
        m_session.view().setSelection(m_table, {0, rows.first, 0, rows.last});
        return true;
    }
    // Saves the project and prints the status line of the command.
    int save()
    {
        if (!m_session.save(m_session.store().projectFile()))
            return 1;
        std::printf("%s\n", m_session.view().status.toUtf8().constData());
        return 0;
    }

private:
    HeadlessSession m_session;
    HeadlessMemos m_memos;
    CommentEditor m_comments{m_session.store(), m_memos, m_memos};
    ProjectTable m_table = ProjectTable::W;

public:
    TerminalRows window{m_session.view()};
    RowCommands commands{m_session.store(), m_session.view(), window, m_session.prompts(), m_comments};
};

} // namespace

int runSort(const QStringList &args)
{
    CommandLine line("sort",
                     "PROJECT.hygo [--table w|grad] [--column N] [--descending] [--rows FIRST-LAST] "
                     "[--lang ru|en]",
                     "Sort a table, or its rows FIRST-LAST, by column N and save the project; prints "
                     "the status line.");
    line.addValue("column", "N", "The column to sort by, 0 and on; without it by date, time and number.");
    line.addFlag("descending", "Sort in descending order.");
    line.addValue("rows", "FIRST-LAST", "Sort only these rows, 1 being the first record.");
    line.addLang();
    line.addPositional("PROJECT.hygo", "The project file.");
    line.addTable();
    if (const std::optional<int> done = line.parse(args))
        return *done;
    const std::optional<QString> project = line.file("no project file");
    const std::optional<ProjectTable> table = project ? line.table() : std::nullopt;
    std::optional<RowRange> rows;
    if (!table || !line.rows(rows))
        return 2;
    bool columnOk = true;
    const int column = line.isSet("column") ? line.value("column").toInt(&columnOk) : -1;
    if (!columnOk || column < -1)
        return line.usageError(
            QStringLiteral("--column wants a column number, 0 and on, not '%1'").arg(line.value("column")));
    const std::optional<quint8> lang = line.lang();
    if (!lang)
        return 2;
    setLangIndex(*lang);

    RowsRun run;
    if (!run.open(*project, *table))
        return 1;
    if (rows && !run.select(*rows))
        return 1;
    run.window.column = column;
    const bool descending = line.isSet("descending");
    const SortAction action = rows ? (descending ? SortAction::BlockDn : SortAction::BlockUp)
                                   : (descending ? SortAction::Dn : SortAction::Up);
    if (!run.commands.sortRows(action))
        return 1;
    return run.save();
}

int runDelete(const QStringList &args)
{
    CommandLine line("delete", "PROJECT.hygo --rows FIRST-LAST [--table w|grad]",
                     "Delete the rows FIRST-LAST of a table (1 = the first record) and save the "
                     "project.");
    line.addValue("rows", "FIRST-LAST", "The rows to delete, 1 being the first record.");
    line.addPositional("PROJECT.hygo", "The project file.");
    line.addTable();
    if (const std::optional<int> done = line.parse(args))
        return *done;
    const std::optional<QString> project = line.file("no project file");
    const std::optional<ProjectTable> table = project ? line.table() : std::nullopt;
    std::optional<RowRange> rows;
    if (!table || !line.rows(rows))
        return 2;
    if (!rows)
        return line.usageError(QStringLiteral("no rows to delete (--rows)"));
    setLangIndex(LangEnglish);

    RowsRun run;
    if (!run.open(*project, *table) || !run.select(*rows) || !run.commands.deleteSelectedRows())
        return 1;
    return run.save();
}

int runCopy(const QStringList &args)
{
    CommandLine line("copy", "PROJECT.hygo [--table w|grad] [--rows FIRST-LAST] [--lang ru|en]",
                     "Print a table's rows as the Copy command puts them on the clipboard (tabs, "
                     "CR LF).");
    line.addValue("rows", "FIRST-LAST", "Only these rows, 1 being the first record.");
    line.addLang();
    line.addPositional("PROJECT.hygo", "The project file.");
    line.addTable();
    if (const std::optional<int> done = line.parse(args))
        return *done;
    const std::optional<QString> project = line.file("no project file");
    const std::optional<ProjectTable> table = project ? line.table() : std::nullopt;
    std::optional<RowRange> rows;
    if (!table || !line.rows(rows))
        return 2;
    const std::optional<quint8> lang = line.lang();
    if (!lang)
        return 2;
    setLangIndex(*lang);

    RowsRun run;
    if (!run.open(*project, *table))
        return 1;
    if (!rows)
        return run.commands.copyTable() ? 0 : 1;
    return run.select(*rows) && run.commands.copySelection() ? 0 : 1;
}
