#include "ShowCommand.h"

#include "CommandLine.h"
#include "HeadlessSession.h"

#include "core/lang/LangIndex.h"

#include <cstdio>

int runShow(const QStringList &args)
{
    CommandLine line("show", "PROJECT.hygo [--table w|grad] [--lang ru|en]",
                     "Print a table of a project, one record per line, cells separated by tabs.");
    line.addPositional("PROJECT.hygo", "The project file.");
    line.addTable();
    line.addLang();
    if (const std::optional<int> done = line.parse(args))
        return *done;
    const std::optional<QString> project = line.file("no project file");
    if (!project)
        return 2;
    const std::optional<ProjectTable> table = line.table();
    const std::optional<quint8> lang = table ? line.lang() : std::nullopt;
    if (!lang)
        return 2;
    setLangIndex(*lang);

    HeadlessSession session;
    if (!session.valid() || !session.store().openProject(*project))
        return 1;
    const HeadlessView &view = session.view();
    const GridModel &grid = *table == ProjectTable::W ? view.m_moistureTable : view.m_calibrationTable;
    // The rows as the copy command composes them, with the line ends of this platform.
    const QString rows = grid.isEmptyTable() ? QString() : grid.rowsText(1, grid.gridRowCount() - 1);
    const QByteArray text = QString(rows).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}
