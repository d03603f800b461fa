/*
 * Prints the rows of one table of a project on standard output. It opens the project in a headless
 * session and writes the text of the chosen grid, without a lock or a save.
 */
#include "ShowCommand.h"

#include "CommandArguments.h"
#include "HeadlessSession.h"

#include "core/app/ProgramEnvironment.h"
#include <cstdio>

int runShow(CommandLine &line)
{
    const std::optional<ProjectArguments> given = parseProjectArguments(line);
    if (!given)
        return 2;

    HeadlessSession session(line.environment().texts());
    if (!session.open(given->project))
        return 1;
    const HeadlessView &view = session.view();
    const GridModel &grid = given->table == ProjectTable::W ? view.m_moistureTable : view.m_calibrationTable;
    // The rows as the copy command composes them, with the line ends of this platform.
    const QString rows = grid.isEmptyTable() ? QString() : grid.rowsText(1, grid.gridRowCount() - 1);
    // Each CR LF pair becomes a single LF before the text is encoded as UTF-8.
    const QByteArray text = QString(rows).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}
