// Runs one project operation as the window's commands do, for the write-failure tests. The fault
// library (when preloaded) counts only the operation itself: the driver arms it just before and
// disarms it just after. Then the driver checks what a user would rely on next.
//
//   fault-driver OP PROJECT WORKFOLDER [TARGET]
//   OP: save | saveas | sort | delete | undo | redo | comment | settings
//
// Every message the operation showed goes to standard error as "told: ..." and makes the exit code
// 1. Before it runs, the project file is copied to PROJECT.before. Afterwards the open project is saved to
// PROJECT.after outside the counted folder (exit 4 when that fails) and the working folder is checked for
// files it should not hold (exit 3).
#include "support/RowWindow.h"
#include "support/ScriptedPrompts.h"

#include "core/commands/HistoryCommands.h"
#include "core/commands/ProjectCommands.h"
#include "core/commands/RowCommands.h"
#include "core/lang/LangIndex.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/settings/RecentProjects.h"
#include "core/settings/Settings.h"
#include "core/tables/CommentEditor.h"
#include "core/tables/HeadlessMemos.h"
#include "core/tables/HeadlessView.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <dlfcn.h>

#include <cstdio>

namespace {

void arm(bool on)
{
    using Arm = void (*)(int);
    static const auto faultArm = reinterpret_cast<Arm>(dlsym(RTLD_DEFAULT, "hygo_fault_arm"));
    if (faultArm)
        faultArm(on ? 1 : 0);
}

struct NoWindow : ProjectCommandsView, RecentProjectsView
{
    void relayout() override {}
    QString projectsFolder() override { return QString(); }
    void setProjectItem(int, const QString &) override {}
    void setClearEnabled(bool) override {}
    void setProjectsFolder(const QString &) override {}
    void setStatusBarGeneral(const QString &) override {}
};

// The window's commands over one headless project store.
struct Commands
{
    explicit Commands(const QString &workFolder, const QString &settingsFile)
        : settings(settingsFile)
    {
        view.setStore(&store);
        store.setTempFolder(workFolder);
    }

    ScriptedPrompts prompts{ScriptedPrompts::Mode::Lenient};
    TextCatalogue texts{LangEnglish};
    HeadlessView view{texts};
    ProjectStore store{prompts, view, texts};
    HeadlessMemos memos;
    CommentEditor comments{store, memos, memos};
    Settings settings;
    NoWindow window;
    RecentProjects recent{settings, window, texts};
    ProjectCommands project{store, view, window, prompts, comments, recent};
    RowWindow rowWindow{view};
    RowCommands rows{store, view, rowWindow, prompts, comments};
    HistoryCommands history{store, view, comments};

    void sortByDate()
    {
        view.setOpenPage(PageW);
        rows.sortRows(SortAction::Up);
    }
};

// The working folder holds the working files and the snapshots, nothing else.
bool workFolderClean(const QString &workFolder)
{
    static const QRegularExpression expected(QStringLiteral(
        "^(TmpComment\\.arch|TmpArchW\\.arch|TmpArchGrad\\.arch|Undo(0[1-9]|10)|Redo(0[0-9]|10))$"));
    bool clean = true;
    for (const QFileInfo &folder : QDir(workFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString &name : QDir(folder.filePath()).entryList(QDir::Files | QDir::Hidden)) {
            if (!expected.match(name).hasMatch()) {
                std::fprintf(stderr, "left behind: %s\n", qPrintable(name));
                clean = false;
            }
        }
    }
    return clean;
}

int runSettings(const QString &target)
{
    Settings settings(target);
    arm(true);
    const bool written =
        settings.writeString("Config", "LastProjectDir", QStringLiteral("/srv/projects/site"));
    arm(false);
    if (!written)
        std::fprintf(stderr, "told: the settings file was not written\n");
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fputs("Usage: fault-driver OP PROJECT WORKFOLDER [TARGET]\n", stderr);
        return 2;
    }
    const QString op = args[0], project = args[1], workFolder = args[2], target = args.value(3);
    if (op == QLatin1String("settings"))
        return runSettings(project);

    // Working folders go under the counted folder, so their writes fail too.
    if (!QDir().mkpath(workFolder))
        return 2;
    Commands c(workFolder, project + QStringLiteral(".ini"));
    if (!c.store.openProject(project))
        return 2;
    // What each operation finds before it runs.
    if (op == QLatin1String("save")) {
        c.memos.setMemoText(CommentMemo::Project, QStringLiteral("Walls dried out after May"));
        c.comments.commentEdited(CommentMemo::Project);
        c.comments.writePendingComments();
    } else if (op == QLatin1String("saveas")) {
        c.prompts.files.enqueue(target);
    } else if (op == QLatin1String("undo")) {
        c.sortByDate();
        c.project.saveCurrentProject();
    } else if (op == QLatin1String("redo")) {
        c.sortByDate();
        c.history.undo();
        c.project.saveCurrentProject();
    } else if (op == QLatin1String("delete")) {
        c.view.setOpenPage(PageW);
        c.view.setSelection(ProjectTable::W, {0, 2, 0, 4});
    }
    // The file as the operation finds it, for the test to compare with.
    if (!c.prompts.asked.isEmpty() || !QFile::copy(project, project + QStringLiteral(".before")))
        return 2;

    arm(true);
    if (op == QLatin1String("sort")) {
        c.sortByDate();
    } else if (op == QLatin1String("delete")) {
        c.rows.deleteSelectedRows();
    } else if (op == QLatin1String("undo")) {
        c.history.undo();
    } else if (op == QLatin1String("redo")) {
        c.history.redo();
    } else if (op == QLatin1String("comment")) {
        c.comments.selectCell(ProjectTable::W, 3);
        c.memos.setMemoText(CommentMemo::W, QStringLiteral("Behind the radiator"));
        c.comments.commentEdited(CommentMemo::W);
        c.comments.writePendingComments();
    } else if (op != QLatin1String("save") && op != QLatin1String("saveas")) {
        arm(false);
        return 2;
    }
    if (op == QLatin1String("saveas"))
        c.project.saveProjectAs();
    else
        c.project.saveCurrentProject();
    arm(false);

    for (const Prompts::Message &m : c.prompts.asked)
        std::fprintf(stderr, "told: %s\n", qPrintable(m.text));
    const bool clean = workFolderClean(workFolder);
    const bool works = c.store.saveProject(project + QStringLiteral(".after"));
    c.store.removeWorkFolder();
    if (!clean)
        return 3;
    if (!works)
        return 4;
    return c.prompts.asked.isEmpty() ? 0 : 1;
}
