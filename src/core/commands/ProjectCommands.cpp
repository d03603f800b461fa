#include "core/commands/ProjectCommands.h"
#include "core/app/RecentProjects.h"
#include "core/lang/TextPair.h"
#include "core/project/ApplicationTitle.h"
#include "core/project/ProjectStore.h"
#include "core/project/ProjectTexts.h"
#include "core/project/ProjectView.h"
#include "core/tables/CommentEditor.h"
#include "core/tables/RecordsText.h"

#include <QFileInfo>

namespace {

const TextPair Filter{"Файлы проекта (*.hygo)|*.hygo|Все файлы (*.*)|*.*",
                      "Projects files (*.hygo)|*.hygo|All files (*.*)|*.*"};
const TextPair SaveFirst{"Данные были изменены\nСохранить изменения?",
                         "Data has changed.\nDo you want to save changes?"};
const TextPair Opened{"Открыт проект \"", "Opened project \""};
const TextPair Saved{"Проект сохранен", "Project saved"};
const TextPair ProjectQuote{"Проект \"", "Project \""};
const TextPair SavedAs{"\" сохранен как \"", "\" saved as \""};
const TextPair Closed{"\" закрыт", "\" closed"};
const TextPair DeleteQuestion{"Удалить проект без возможности восстановления?\nВы уверены?",
                              "Delete project permanently?\nAre you sure?"};
const TextPair Deleted{"\" удален", "\" deleted"};

const QString Extension = QStringLiteral(".hygo");

} // namespace

ProjectCommands::ProjectCommands(ProjectStore &store, ProjectView &view, ProjectCommandsView &window,
                                 Prompts &prompts, CommentEditor &comments, RecentProjects &recent)
    : m_store(store)
    , m_view(view)
    , m_window(window)
    , m_prompts(prompts)
    , m_comments(comments)
    , m_recent(recent)
{}

QString ProjectCommands::ProjectFilter()
{
    return Filter.text();
}

Prompts::FileChoice ProjectCommands::projectChoice(const QString &fileName) const
{
    Prompts::FileChoice c;
    c.filter = ProjectFilter();
    c.folder = m_window.projectsFolder();
    c.fileName = fileName;
    return c;
}

void ProjectCommands::emptyWindow()
{
    m_comments.ClearMemos();
    m_view.ClearGrid(ProjectTable::W);
    m_view.ClearGrid(ProjectTable::Grad);
}

void ProjectCommands::showWriteError()
{
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = m_view.GetLangMessage(QStringLiteral("ErrWriteFile"));
    m.icon = Prompts::Icon::Warning;
    m_prompts.ask(m);
}

void ProjectCommands::ActionNewFileExecute()
{
    if (m_store.AskSaveChanges() == Prompts::Button::Cancel)
        return;
    m_store.CreateWorkFolder();
    if (m_store.isOpen()) {
        Prompts::Message m;
        m.caption = m_view.applicationTitle();
        m.text = SaveFirst.text();
        m.icon = Prompts::Icon::Question;
        m.buttons = {Prompts::Button::Yes, Prompts::Button::No, Prompts::Button::Cancel};
        m.preset = Prompts::Button::Yes;
        const Prompts::Button answer = m_prompts.ask(m);
        if (answer == Prompts::Button::Cancel)
            return;
        if (answer == Prompts::Button::Yes && !m_store.SaveProject(m_store.ProjectFile())) {
            showWriteError();
            return;
        }
    }
    Prompts::FileChoice choice = projectChoice(QStringLiteral("*") + Extension);
    // The store asks before it replaces an existing file; the dialog asking too would ask twice.
    choice.confirmOverwrite = false;
    QString path;
    for (;;) {
        const std::optional<QString> chosen = m_prompts.saveFile(choice);
        if (!chosen)
            return;
        path = *chosen;
        if (QFileInfo(path).suffix().compare(u"hygo", Qt::CaseInsensitive) == 0)
            break;
        choice.fileName = path + Extension;
    }
    if (m_store.CreateProject(path)) {
        m_recent.NewLastOpened(path);
        m_view.NewApplicationTitle();
        m_view.SetStatusBarGeneral(ProjectTexts::NewProjectCreated.text() +
                                   ProjectDisplayName(m_store.ProjectFile()) + u'"');
        emptyWindow();
    } else {
        m_view.NewApplicationTitle();
        // Declined or failed with the old project still open: the window keeps showing it, so a
        // comment typed next lands where the user sees it.
        if (!m_store.isOpen())
            emptyWindow();
    }
    m_window.FormResize();
}

void ProjectCommands::ActionOpenExecute()
{
    if (m_store.AskSaveChanges() == Prompts::Button::Cancel)
        return;
    const std::optional<QString> chosen = m_prompts.openFile(projectChoice(QStringLiteral("*") + Extension));
    if (!chosen)
        return;
    openChosen(*chosen);
}

void ProjectCommands::itmProjectClick(const QString &path)
{
    if (m_store.AskSaveChanges() == Prompts::Button::Cancel)
        return;
    m_comments.ResetCurrentRows();
    QString file = path;
    if (!QFileInfo::exists(file)) {
        const std::optional<QString> chosen = m_prompts.openFile(projectChoice(path));
        if (!chosen)
            return;
        file = *chosen;
    }
    openChosen(file);
}

void ProjectCommands::OpenProjectFile(const QString &path)
{
    if (m_store.AskSaveChanges() == Prompts::Button::Cancel)
        return;
    openChosen(QFileInfo(path).absoluteFilePath());
}

void ProjectCommands::openChosen(const QString &path)
{
    emptyWindow();
    m_comments.ResetCurrentRows();
    if (!m_store.OpenProject(path)) {
        m_view.NewApplicationTitle();
        return;
    }
    m_recent.NewLastOpened(path);
    m_view.NewApplicationTitle();
    m_view.SetStatusBarGeneral(Opened.text() + ProjectDisplayName(m_store.ProjectFile()) +
                               QStringLiteral("\" (") + QString::number(m_store.header().CountW) +
                               QStringLiteral(" + ") + RecordsText(m_store.header().CountGrad) + u')');
    m_window.FormResize();
    m_window.ShowIntakeCounts();
}

void ProjectCommands::ActionSaveExecute()
{
    if (!m_store.isOpen())
        return;
    m_comments.StorePendingComments();
    if (!m_store.SaveProject(m_store.ProjectFile())) {
        showWriteError();
        return;
    }
    m_view.NewApplicationTitle();
    m_view.SetStatusBarGeneral(Saved.text());
}

void ProjectCommands::ActionSaveAsExecute()
{
    if (!m_store.isOpen())
        return;
    m_comments.StorePendingComments();
    const QString oldName = ProjectShortName(m_store.ProjectFile());
    const std::optional<QString> chosen = m_prompts.saveFile(projectChoice(m_store.ProjectFile()));
    if (!chosen)
        return;
    const QString previousFile = m_store.ProjectFile();
    m_store.setProjectFile(*chosen);
    if (!m_store.SaveProject(*chosen)) {
        // The project stays bound to the file that holds it, not to a name with nothing behind it.
        m_store.setProjectFile(previousFile);
        showWriteError();
        return;
    }
    m_view.NewApplicationTitle();
    m_view.SetStatusBarGeneral(ProjectQuote.text() + oldName + SavedAs.text() +
                               ProjectDisplayName(m_store.ProjectFile()) + u'"');
}

void ProjectCommands::ActionCloseExecute()
{
    const QString name = ProjectShortName(m_store.ProjectFile());
    if (m_store.AskSaveChanges() == Prompts::Button::Cancel)
        return;
    m_store.CloseProject();
    m_view.SetStatusBarGeneral(ProjectQuote.text() + name + Closed.text());
    m_view.NewApplicationTitle();
    m_comments.ResetCurrentRows();
    emptyWindow();
    m_window.FormResize();
}

void ProjectCommands::ActionDeleteProjectExecute()
{
    if (!m_store.isOpen())
        return;
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = DeleteQuestion.text();
    m.icon = Prompts::Icon::Warning;
    m.buttons = {Prompts::Button::Yes, Prompts::Button::No, Prompts::Button::Cancel};
    m.preset = Prompts::Button::No;
    if (m_prompts.ask(m) != Prompts::Button::Yes)
        return;
    const QString file = m_store.ProjectFile();
    m_recent.DelLastOpened(file);
    m_store.DeleteProject();
    m_view.SetStatusBarGeneral(ProjectQuote.text() + ProjectShortName(file) + Deleted.text());
    m_view.NewApplicationTitle();
    m_comments.ResetCurrentRows();
    emptyWindow();
    m_window.FormResize();
}
