#include "RowsCommand.h"

#include "CommandLine.h"
#include "HeadlessSession.h"

#include "core/commands/RowCommands.h"
#include "core/lang/LangIndex.h"
#include "core/tables/HeadlessMemos.h"

#include <QRegularExpression>

#include <cstdio>

namespace {

const char *const SortUsage = "hygo-cli sort PROJECT.hygo [--table w|grad] [--column N] [--descending] "
                              "[--rows FIRST-LAST] [--lang ru|en]";
const char *const DeleteUsage = "hygo-cli delete PROJECT.hygo --rows FIRST-LAST [--table w|grad]";
const char *const CopyUsage =
    "hygo-cli copy PROJECT.hygo [--table w|grad] [--rows FIRST-LAST] [--lang ru|en]";

int usage(const char *command, const char *problem, const char *line)
{
    std::fprintf(stderr, "hygo-cli %s: %s\nUsage: %s\n", command, problem, line);
    return 2;
}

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

struct Rows
{
    int first = 0;
    int last = 0;
};

std::optional<Rows> parseRows(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,8})-([1-9][0-9]{0,8})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const Rows rows{m.captured(1).toInt(), m.captured(2).toInt()};
    if (rows.first > rows.last)
        return std::nullopt;
    return rows;
}

// One row command on an opened project: the table's page is open and the rows are selected.
class RowsRun
{
public:
    bool open(const CommandLine &line, ProjectTable table)
    {
        m_table = table;
        if (!m_session.valid() || !m_session.store().OpenProject(line.project))
            return false;
        m_session.view().setOpenPage(table == ProjectTable::W ? PageW : PageGrad);
        return true;
    }
    // Selects the rows; false, said on standard error, when the table does not have them.
    bool select(const Rows &rows)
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
        if (!m_session.save(m_session.store().ProjectFile()))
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

std::optional<ProjectTable> parseTable(const CommandLine &line)
{
    const QString name = line.value(QStringLiteral("--table"), QStringLiteral("w"));
    if (name == QLatin1String("w"))
        return ProjectTable::W;
    if (name == QLatin1String("grad"))
        return ProjectTable::Grad;
    return std::nullopt;
}

} // namespace

int RunSort(const QStringList &args)
{
    const char *problem = nullptr;
    const std::optional<CommandLine> line = ParseCommandLine(
        args, {"--table", "--column", "--rows", "--lang"}, problem, {QStringLiteral("--descending")});
    if (!line)
        return usage("sort", problem, SortUsage);
    const std::optional<ProjectTable> table = parseTable(*line);
    const std::optional<quint8> lang = ParseLang(line->value(QStringLiteral("--lang"), QStringLiteral("en")));
    bool columnOk = true;
    const int column = line->values.contains(QStringLiteral("--column"))
                           ? line->values.value(QStringLiteral("--column")).toInt(&columnOk)
                           : -1;
    const std::optional<Rows> rows = line->values.contains(QStringLiteral("--rows"))
                                         ? parseRows(line->values.value(QStringLiteral("--rows")))
                                         : std::optional<Rows>(Rows{});
    if (!table || !lang || !columnOk || column < -1 || !rows)
        return usage("sort", "bad option value", SortUsage);
    SetLangIndex(*lang);

    RowsRun run;
    if (!run.open(*line, *table))
        return 1;
    const bool block = rows->first > 0;
    if (block && !run.select(*rows))
        return 1;
    run.window.column = column;
    const bool descending = line->flags.contains(QStringLiteral("--descending"));
    const SortAction action = block ? (descending ? SortAction::BlockDn : SortAction::BlockUp)
                                    : (descending ? SortAction::Dn : SortAction::Up);
    if (!run.commands.ActionSortExecute(action))
        return 1;
    return run.save();
}

int RunDelete(const QStringList &args)
{
    const char *problem = nullptr;
    const std::optional<CommandLine> line = ParseCommandLine(args, {"--table", "--rows"}, problem);
    if (!line)
        return usage("delete", problem, DeleteUsage);
    const std::optional<ProjectTable> table = parseTable(*line);
    const std::optional<Rows> rows = parseRows(line->value(QStringLiteral("--rows"), QString()));
    if (!table || !rows)
        return usage("delete", "bad or missing option value", DeleteUsage);
    SetLangIndex(LangEnglish);

    RowsRun run;
    if (!run.open(*line, *table) || !run.select(*rows) || !run.commands.ActionDeleteSelectWExecute())
        return 1;
    return run.save();
}

int RunCopy(const QStringList &args)
{
    const char *problem = nullptr;
    const std::optional<CommandLine> line = ParseCommandLine(args, {"--table", "--rows", "--lang"}, problem);
    if (!line)
        return usage("copy", problem, CopyUsage);
    const std::optional<ProjectTable> table = parseTable(*line);
    const std::optional<quint8> lang = ParseLang(line->value(QStringLiteral("--lang"), QStringLiteral("en")));
    const std::optional<Rows> rows = line->values.contains(QStringLiteral("--rows"))
                                         ? parseRows(line->values.value(QStringLiteral("--rows")))
                                         : std::optional<Rows>(Rows{});
    if (!table || !lang || !rows)
        return usage("copy", "bad option value", CopyUsage);
    SetLangIndex(*lang);

    RowsRun run;
    if (!run.open(*line, *table))
        return 1;
    if (rows->first == 0)
        return run.commands.ActionCopyAllWExecute() ? 0 : 1;
    return run.select(*rows) && run.commands.ActionCopySelectWExecute() ? 0 : 1;
}
