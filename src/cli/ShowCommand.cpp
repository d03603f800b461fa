#include "ShowCommand.h"

#include "CommandLine.h"
#include "HeadlessSession.h"

#include "core/lang/LangIndex.h"

#include <cstdio>

namespace {

int usage(const char *problem)
{
    std::fprintf(stderr,
                 "hygo-cli show: %s\nUsage: hygo-cli show PROJECT.hygo [--table w|grad] [--lang ru|en]\n",
                 problem);
    return 2;
}

} // namespace

int RunShow(const QStringList &args)
{
    const char *problem = nullptr;
    const std::optional<CommandLine> line = ParseCommandLine(args, {"--table", "--lang"}, problem);
    if (!line)
        return usage(problem);
    const QString tableName = line->value(QStringLiteral("--table"), QStringLiteral("w"));
    const std::optional<quint8> lang = ParseLang(line->value(QStringLiteral("--lang"), QStringLiteral("en")));
    if ((tableName != QLatin1String("w") && tableName != QLatin1String("grad")) || !lang)
        return usage("bad option value");
    const ProjectTable table = tableName == QLatin1String("w") ? ProjectTable::W : ProjectTable::Grad;
    SetLangIndex(*lang);

    HeadlessSession session;
    if (!session.valid() || !session.store().OpenProject(line->project))
        return 1;
    const HeadlessView &view = session.view();
    const GridModel &grid = table == ProjectTable::W ? view.StringGridW : view.StringGridGrad;
    // The rows as the copy command composes them, with the line ends of this platform.
    const QString rows = grid.isEmptyTable() ? QString() : grid.rowsText(1, grid.RowCount() - 1);
    const QByteArray text = QString(rows).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}
