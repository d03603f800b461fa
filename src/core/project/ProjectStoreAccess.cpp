// The store's side of one writer per project: the window's claims on project files, read-only
// projects, and the check for a file that another program wrote behind the store's back.
#include "core/lang/TextCatalogue.h"
#include "core/project/ApplicationTitle.h"
#include "core/project/ProjectLock.h"
#include "core/project/ProjectStore.h"
#include "core/project/ProjectTexts.h"
#include "core/project/ProjectView.h"

#include <QDir>
#include <QFileInfo>

std::shared_ptr<ProjectLock> ProjectStore::lockFor(const QString &path) const
{
    // The open project's own lock: a second QLockFile on it would find it held by this very process.
    if (m_lock && m_lock->projectFile() == path)
        return m_lock;
    return std::make_shared<ProjectLock>(path);
}

std::optional<ProjectClaim> ProjectStore::claimForOpening(const QString &path)
{
    ProjectClaim claim{lockFor(path), false};
    switch (claim.lock->lock()) {
    case ProjectLock::Result::Taken:
        // A file the user may not write stays as it is, though a new one could be renamed over it.
        if (!QFileInfo(path).isWritable())
            claim = {nullptr, true};
        return claim;
    case ProjectLock::Result::Held: {
        Prompts::Message m;
        m.caption = m_view.applicationTitle();
        m.text = m_texts.text(ProjectTexts::HeldOpenReadOnly)
                     .arg(projectDisplayName(path), claim.lock->holder(m_texts.language()));
        m.icon = Prompts::Icon::Question;
        m.buttons = {Prompts::Button::Yes, Prompts::Button::Cancel};
        m.preset = Prompts::Button::Cancel;
        if (m_prompts.ask(m) != Prompts::Button::Yes)
            return std::nullopt;
        return ProjectClaim{nullptr, true};
    }
    case ProjectLock::Result::Unavailable: break;
    }
    return ProjectClaim{nullptr, true};
}

std::optional<ProjectClaim> ProjectStore::claimForWriting(const QString &path)
{
    ProjectClaim claim{lockFor(path), false};
    switch (claim.lock->lock()) {
    case ProjectLock::Result::Taken: return claim;
    case ProjectLock::Result::Held:
        show(m_texts.text(ProjectTexts::HeldRefused)
                 .arg(QDir::toNativeSeparators(path), claim.lock->holder(m_texts.language())),
             Prompts::Icon::Warning);
        return std::nullopt;
    case ProjectLock::Result::Unavailable: break;
    }
    // Where no lock can be made the write itself will most likely fail and say why; if it does
    // not, the project is still not the window's to write.
    return ProjectClaim{nullptr, true};
}

void ProjectStore::bind(const QString &path, ProjectClaim claim)
{
    m_projectFile = path;
    // The lock of the project open before goes with its last holder.
    m_lock = std::move(claim.lock);
    m_readOnly = claim.readOnly;
}

void ProjectStore::forgetProject()
{
    m_projectFile.clear();
    m_lock.reset();
    m_readOnly = false;
    m_stamp.reset();
}

bool ProjectStore::confirmOverwrite(const QString &path)
{
    if (!m_stamp || m_stamp->path != path)
        return true;
    const std::optional<FileStamp> now = fileStamp(path);
    // A file deleted meanwhile has nothing to lose.
    if (!now || *now == *m_stamp)
        return true;
    return askYesNo(m_texts.text(ProjectTexts::ChangedBehindBack), Prompts::Icon::Warning);
}
