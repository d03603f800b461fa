#include "ShowCommand.h"

#include "StderrPrompts.h"

#include "core/lang/LangIndex.h"
#include "core/project/ProjectStore.h"
#include "core/tables/HeadlessView.h"

#include <QTemporaryDir>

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
    QString project;
    ProjectTable table = ProjectTable::W;
    quint8 lang = LangEnglish;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--table") || a == QLatin1String("--lang")) {
            if (i + 1 >= args.size())
                return usage("missing value");
            const QString v = args[++i];
            if (a == QLatin1String("--table") && (v == QLatin1String("w") || v == QLatin1String("grad")))
                table = v == QLatin1String("w") ? ProjectTable::W : ProjectTable::Grad;
            else if (a == QLatin1String("--lang") && (v == QLatin1String("ru") || v == QLatin1String("en")))
                lang = v == QLatin1String("ru") ? LangRussian : LangEnglish;
            else
                return usage("bad option value");
        } else if (a.startsWith(u'-') || !project.isEmpty()) {
            return usage("unexpected argument");
        } else {
            project = a;
        }
    }
    if (project.isEmpty())
        return usage("no project file");
    SetLangIndex(lang);

    // The project is unpacked into a working folder of this run only, removed on the way out.
    QTemporaryDir temp;
    if (!temp.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(temp.errorString()));
        return 1;
    }
    StderrPrompts prompts;
    HeadlessView view;
    ProjectStore store(prompts, view);
    view.setStore(&store);
    store.setTempFolder(temp.path());
    const bool opened = store.OpenProject(project);
    if (opened) {
        const GridModel &grid = table == ProjectTable::W ? view.StringGridW : view.StringGridGrad;
        // The rows as the copy command composes them, with the line ends of this platform.
        const QString rows = grid.isEmptyTable() ? QString() : grid.rowsText(1, grid.RowCount() - 1);
        const QByteArray text = QString(rows).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    }
    store.RemoveWorkFolder();
    return opened ? 0 : 1;
}
