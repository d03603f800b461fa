/*
 * Runs the project commands of the main window: new, open, save, save as, close and delete.
 * ProjectStore does the file work, while this code asks the user, then brings title, status line,
 * grids, comment memos and the recent list in line with the result. Commands that replace or close
 * the open project first offer to save its changes, and Cancel there ends the command. Opening and
 * creating also need a ProjectClaim from the store, which is moved into the call that uses it.
 * Opening by dialog, recent list or command line meets in openChosen.
 */
#include "core/commands/ProjectCommands.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/ApplicationTitle.h"
#include "core/project/ProjectFileName.h"
#include "core/project/ProjectStore.h"
#include "core/project/ProjectTexts.h"
#include "core/project/ProjectView.h"
#include "core/settings/RecentProjects.h"
#include "core/tables/CommentEditor.h"
#include "core/tables/RecordsText.h"
#include "core/text/CommandLineNames.h"

#include <QFile>
#include <QFileInfo>

namespace {

const TextPair Filter{"Файлы проекта (*.hygo)|*.hygo|Все файлы (*.*)|*.*",
                      "Projects files (*.hygo)|*.hygo|All files (*.*)|*.*"};
const TextPair Opened{"Открыт проект \"", "Opened project \""};
const TextPair Saved{"Проект сохранен", "Project saved"};
// These pieces are joined around project names, which is why the quotes are split between them:
// saving A as B reads Project "A" saved as "B", the last quote being added in the code.
const TextPair ProjectQuote{"Проект \"", "Project \""};
const TextPair SavedAs{"\" сохранен как \"", "\" saved as \""};
const TextPair Closed{"\" закрыт", "\" closed"};
const TextPair DeleteQuestion{"Удалить проект без возможности восстановления?\nВы уверены?",
                              "Delete project permanently?\nAre you sure?"};
const TextPair Deleted{"\" удален", "\" deleted"};
const TextPair UndecodableName{"Имя файла «%1» не в кодировке UTF-8. Проект не открыт.",
                               "The file name \"%1\" is not UTF-8. No project was opened."};
const TextPair OpenedReadOnly{", только для чтения", ", read-only"};
const TextPair NotSaved{"Проект не сохранен", "Project not saved"};
const TextPair SaveReadOnly{
    "Проект открыт только для чтения, его файл не изменяется.\nСохраните проект под другим именем.",
    "The project is open read-only; its file is not changed.\nSave the project under another name."};
const TextPair DeleteReadOnly{"Проект открыт только для чтения и не может быть удален.",
                              "The project is open read-only and cannot be deleted."};

} // namespace

ProjectCommands::ProjectCommands(ProjectStore &store, ProjectView &view, ProjectCommandsView &window,
                                 Prompts &prompts, CommentEditor &comments, RecentProjects &recent)
    : m_store(store)
    , m_texts(store.texts())
    , m_view(view)
    , m_window(window)
    , m_prompts(prompts)
    , m_comments(comments)
    , m_recent(recent)
{}

QString ProjectCommands::projectFilter() const
{
    return m_texts.text(Filter);
}

Prompts::FileChoice ProjectCommands::projectChoice(const QString &fileName) const
{
    Prompts::FileChoice c;
    c.filter = projectFilter();
    c.folder = m_window.projectsFolder();
    c.fileName = fileName;
    c.defaultSuffix = QLatin1String(ProjectSuffix);
    return c;
}

// Clears what is shown and leaves the store alone, so callers use it once the old project is
// closed or about to be replaced.
void ProjectCommands::emptyWindow()
{
    m_comments.clearMemos();
    m_view.clearGrid(ProjectTable::W);
    m_view.clearGrid(ProjectTable::Grad);
}

void ProjectCommands::showWriteError()
{
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = m_view.getLangMessage(QStringLiteral("ErrWriteFile"));
    // The store's own reason goes on a second line, when it has one.
    if (!m_store.saveError().isEmpty())
        m.text += QStringLiteral("\n") + m_store.saveError();
    m.icon = Prompts::Icon::Warning;
    m_prompts.ask(m);
}

void ProjectCommands::inform(const TextPair &text)
{
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = m_texts.text(text);
    m.icon = Prompts::Icon::Information;
    m_prompts.ask(m);
}

// The file of a read-only project must not be changed, so the store is given saveProjectAs as its
// way to save. Its true or false tells the store whether the changes really reached a file.
Prompts::Button ProjectCommands::askSaveChanges()
{
    if (m_store.isReadOnly())
        return m_store.askSaveChanges([this] { return saveProjectAs(); });
    return m_store.askSaveChanges();
}

void ProjectCommands::newProject()
{
    // Asks only when there are changes to lose.
    if (askSaveChanges() == Prompts::Button::Cancel)
        return;
    if (!m_store.createWorkFolder())
        return;
    // Only the bare name is suggested, since projectChoice already supplies the folder.
    Prompts::FileChoice choice =
        projectChoice(QFileInfo(ProjectStore::makeNewProjectName(m_window.projectsFolder())).fileName());
    // The store asks before it replaces an existing file; the dialog asking too would ask twice.
    choice.confirmOverwrite = false;
    QString path;
    for (;;) {
        const std::optional<QString> chosen = m_prompts.saveFile(choice);
        if (!chosen)
            return;
        path = typedProjectPath(*chosen);
        // The loop ends only with the project suffix, in either case of letters. Any other name
        // gets the extension added and is offered again, so the user sees and confirms the final
        // name: notes.txt comes back as notes.txt.hygo.
        if (QFileInfo(path).suffix().compare(QLatin1String(ProjectSuffix), Qt::CaseInsensitive) == 0)
            break;
        choice.fileName = path + QLatin1String(ProjectExtension);
    }
    std::optional<ProjectClaim> claim = m_store.claimForWriting(path);
    // Without a claim createProject is not called, and both outcomes share the branch below.
    if (claim && m_store.createProject(path, std::move(*claim))) {
        m_recent.newLastOpened(path);
        m_view.newApplicationTitle();
        m_view.setStatusBarGeneral(m_texts.text(ProjectTexts::NewProjectCreated) +
                                   projectDisplayName(m_store.projectFile()) + u'"');
        emptyWindow();
    } else {
        // The title is renewed on failure too, because the store may have closed the old project
        // by then, as the isOpen test below allows for.
        m_view.newApplicationTitle();
        // Declined or failed with the old project still open: the window keeps showing it, so a
        // comment typed next lands where the user sees it.
        if (!m_store.isOpen())
            emptyWindow();
    }
    m_window.relayout();
}

void ProjectCommands::chooseAndOpenProject()
{
    if (askSaveChanges() == Prompts::Button::Cancel)
        return;
    const std::optional<QString> chosen =
        m_prompts.openFile(projectChoice(QStringLiteral("*") + QLatin1String(ProjectExtension)));
    if (!chosen)
        return;
    openChosen(typedProjectPath(*chosen));
}

void ProjectCommands::openRecentProject(const QString &path)
{
    if (askSaveChanges() == Prompts::Button::Cancel)
        return;
    m_comments.resetCurrentRows();
    QString file = path;
    // A recent project that is gone from its path opens the dialog with that path as the
    // suggestion; cancelling it leaves the open project in place.
    if (!QFileInfo::exists(file)) {
        const std::optional<QString> chosen = m_prompts.openFile(projectChoice(path));
        if (!chosen)
            return;
        file = typedProjectPath(*chosen);
    }
    openChosen(file);
}

void ProjectCommands::openProjectFile(const QString &path)
{
    if (askSaveChanges() == Prompts::Button::Cancel)
        return;
    // The path is made absolute, so the recent list gets an entry that does not depend on the
    // current folder of this run.
    openChosen(QFileInfo(path).absoluteFilePath());
}

// The name comes as raw bytes and is tested before decoding. One that would not survive it could
// point to a different file or none, so it is shown in escaped form and nothing is opened.
void ProjectCommands::openCommandLineProject(const QByteArray &name)
{
    if (survivesDecoding(name)) {
        openProjectFile(QFile::decodeName(name));
        return;
    }
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = m_texts.text(UndecodableName).arg(escapedName(name));
    m.icon = Prompts::Icon::Warning;
    m_prompts.ask(m);
}

void ProjectCommands::openChosen(const QString &path)
{
    // A file that is no project leaves the open one open and shown.
    if (!m_store.checkProjectFile(path))
        return;
    // The check and the claim both come before the window is emptied, so a refusal at either
    // leaves the shown project untouched.
    std::optional<ProjectClaim> claim = m_store.claimForOpening(path);
    if (!claim)
        return;
    emptyWindow();
    m_comments.resetCurrentRows();
    // The window is already empty here, so a failed opening only has to renew the title.
    if (!m_store.openProject(path, std::move(*claim))) {
        m_view.newApplicationTitle();
        return;
    }
    m_recent.newLastOpened(path);
    m_view.newApplicationTitle();
    // The line gives both record counts, the second worded by recordsText, and puts the read-only
    // note after the bracket: Opened project "A" (5 + ...), read-only.
    m_view.setStatusBarGeneral(m_texts.text(Opened) + projectDisplayName(m_store.projectFile()) +
                               QStringLiteral("\" (") + QString::number(m_store.header().CountW) +
                               QStringLiteral(" + ") +
                               recordsText(m_store.header().CountGrad, m_texts.language()) + u')' +
                               (m_store.isReadOnly() ? m_texts.text(OpenedReadOnly) : QString()));
    m_window.relayout();
}

void ProjectCommands::saveCurrentProject()
{
    if (!m_store.isOpen())
        return;
    // Comments still being typed must reach the store before the save, or the file would lack
    // them.
    m_comments.storePendingComments();
    if (m_store.isReadOnly()) {
        inform(SaveReadOnly);
        saveProjectAs();
        return;
    }
    if (!m_store.saveProject(m_store.projectFile())) {
        // A save that was declined is no error and gets a quiet status line; a real failure gets
        // the warning box.
        if (m_store.saveDeclined())
            m_view.setStatusBarGeneral(m_texts.text(NotSaved));
        else
            showWriteError();
        return;
    }
    m_view.newApplicationTitle();
    m_view.setStatusBarGeneral(m_texts.text(Saved));
}

// Returns true only when the project was written under the chosen name. A closed project, a
// cancelled dialog, a refused claim and a failed save all give false, which askSaveChanges relies
// on for a read-only project.
bool ProjectCommands::saveProjectAs()
{
    if (!m_store.isOpen())
        return false;
    m_comments.storePendingComments();
    // Taken before the save, since projectFile() names the new file afterwards and the status line
    // needs both.
    const QString oldName = projectDisplayName(m_store.projectFile());
    const std::optional<QString> chosen = m_prompts.saveFile(projectChoice(m_store.projectFile()));
    if (!chosen)
        return false;
    const QString path = typedProjectPath(*chosen);
    std::optional<ProjectClaim> claim = m_store.claimForWriting(path);
    if (!claim)
        return false;
    // A failed save leaves the project bound to the file that holds it, not to a name with nothing
    // behind it.
    if (!m_store.saveProjectAs(path, std::move(*claim))) {
        if (m_store.saveDeclined())
            m_view.setStatusBarGeneral(m_texts.text(NotSaved));
        else
            showWriteError();
        return false;
    }
    m_recent.newLastOpened(path);
    m_view.newApplicationTitle();
    m_view.setStatusBarGeneral(m_texts.text(ProjectQuote) + oldName + m_texts.text(SavedAs) +
                               projectDisplayName(m_store.projectFile()) + u'"');
    return true;
}

void ProjectCommands::closeCurrentProject()
{
    if (!m_store.isOpen())
        return;
    // The name is read while the project is still open, for the status line written after
    // closeProject.
    const QString name = projectDisplayName(m_store.projectFile());
    if (askSaveChanges() == Prompts::Button::Cancel)
        return;
    m_store.closeProject();
    m_view.setStatusBarGeneral(m_texts.text(ProjectQuote) + name + m_texts.text(Closed));
    m_view.newApplicationTitle();
    // The comment editor's rows and the grids belong to the project just closed, so they are reset
    // after the store has let it go.
    m_comments.resetCurrentRows();
    emptyWindow();
    m_window.relayout();
}

void ProjectCommands::deleteCurrentProject()
{
    if (!m_store.isOpen())
        return;
    // Another program may be writing it.
    if (m_store.isReadOnly()) {
        inform(DeleteReadOnly);
        return;
    }
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = m_texts.text(DeleteQuestion);
    m.icon = Prompts::Icon::Warning;
    m.buttons = {Prompts::Button::Yes, Prompts::Button::No, Prompts::Button::Cancel};
    // No is preset, so a hasty confirmation keeps the file; any answer but Yes leaves the project
    // open and unchanged.
    m.preset = Prompts::Button::No;
    if (m_prompts.ask(m) != Prompts::Button::Yes)
        return;
    // The path is copied before deleteProject, because the recent list and the final status line
    // both need it and the store has no open project to name afterwards.
    const QString file = m_store.projectFile();
    m_recent.delLastOpened(file);
    m_store.deleteProject();
    m_view.setStatusBarGeneral(m_texts.text(ProjectQuote) + projectDisplayName(file) + m_texts.text(Deleted));
    m_view.newApplicationTitle();
    m_comments.resetCurrentRows();
    emptyWindow();
    m_window.relayout();
}
