#include "core/project/ProjectStore.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/PrivateFolder.h"
#include "core/project/ProjectLock.h"
#include "core/project/ProjectTexts.h"
#include "core/project/ProjectView.h"
#include "core/text/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {

constexpr int FolderNames = 1000;
constexpr int NewProjectNames = 10000;

QString quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// Each working folder is live while its lock beside it is held. Only a dead owner's lock is ever
// taken over (stale time 0): a program left idle for weeks keeps its folder.
std::unique_ptr<QLockFile> folderLock(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    return lock;
}

QString workFolderName(int n)
{
    return QStringLiteral("Hygo_%1").arg(n);
}

bool isWorkFolderName(const QString &name)
{
    const QString prefix = workFolderName(0).chopped(1);
    bool ok = false;
    const int n = name.startsWith(prefix) ? name.mid(prefix.size()).toInt(&ok) : -1;
    return ok && n >= 0 && n < FolderNames && name == workFolderName(n);
}

// Removes the folders whose program has ended without removing them (killed, crashed, power lost).
void sweepLeftFolders(const QString &base)
{
    const QStringList names = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : names) {
        if (!isWorkFolderName(name))
            continue;
        const QString folder = QDir(base).filePath(name);
        const std::unique_ptr<QLockFile> lock = folderLock(folder);
        if (lock->tryLock(0))
            removeLeftFolder(folder);
    }
}

} // namespace

ProjectStore::~ProjectStore() = default;

ProjectStore::ProjectStore(Prompts &prompts, ProjectView &view, const TextCatalogue &texts)
    : m_prompts(prompts)
    , m_view(view)
    , m_texts(texts)
    , m_history(*this, prompts, view)
    , m_tempFolder(userWorkFolderParent())
    , m_header(newProjectHeader())
{}

QString ProjectStore::commentFile() const
{
    return m_workFolder.isEmpty() ? QString()
                                  : QDir(m_workFolder).filePath(QStringLiteral("TmpComment.arch"));
}

QString ProjectStore::archiveFileW() const
{
    return m_workFolder.isEmpty() ? QString() : QDir(m_workFolder).filePath(QStringLiteral("TmpArchW.arch"));
}

QString ProjectStore::archiveFileGrad() const
{
    return m_workFolder.isEmpty() ? QString()
                                  : QDir(m_workFolder).filePath(QStringLiteral("TmpArchGrad.arch"));
}

WorkingFiles ProjectStore::workingFiles() const
{
    return {commentFile(), archiveFileW(), archiveFileGrad()};
}

void ProjectStore::show(const QString &text, Prompts::Icon icon)
{
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = text;
    m.icon = icon;
    m_prompts.ask(m);
}

void ProjectStore::showWriteFailure(const QString &path)
{
    show(m_view.getLangMessage(QStringLiteral("ErrWriteFile")) + QStringLiteral("\n") + quoted(path),
         Prompts::Icon::Warning);
}

bool ProjectStore::askYesNo(const QString &text, Prompts::Icon icon)
{
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = text;
    m.icon = icon;
    m.buttons = {Prompts::Button::Yes, Prompts::Button::No};
    m.preset = Prompts::Button::No;
    return m_prompts.ask(m) == Prompts::Button::Yes;
}

bool ProjectStore::askRetry(const QString &text)
{
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = text;
    m.icon = Prompts::Icon::Question;
    m.buttons = {Prompts::Button::Retry, Prompts::Button::Cancel};
    m.preset = Prompts::Button::Cancel;
    return m_prompts.ask(m) == Prompts::Button::Retry;
}

bool ProjectStore::createWorkFolder()
{
    if (!m_workFolder.isEmpty())
        return true;
    const QString base = m_tempFolder;
    bool parentMade = true;
    while (!(parentMade = makePrivateParent(base))) {
        if (!askRetry(m_texts.text(ProjectTexts::FolderError) + quoted(base)))
            break;
    }
    if (parentMade) {
        sweepLeftFolders(base);
        m_workFolder = chooseWorkFolder(base);
    }
    if (m_workFolder.isEmpty())
        show(m_texts.text(ProjectTexts::NoWorkingFolder), Prompts::Icon::None);
    return !m_workFolder.isEmpty();
}

// Takes the first name whose lock is free, and only a folder made here and now under that lock: a
// folder left there by a dead program is removed first, a name someone else takes meanwhile is
// passed over, never shared.
QString ProjectStore::chooseWorkFolder(const QString &base)
{
    for (int n = 0; n < FolderNames; ++n) {
        const QString name = QDir(base).filePath(workFolderName(n));
        std::unique_ptr<QLockFile> lock = folderLock(name);
        if (!lock->tryLock(0))
            continue;
        const FolderEntry entry = examineFolderEntry(name);
        if (entry == FolderEntry::Other || (entry == FolderEntry::OwnFolder && !removeLeftFolder(name)))
            continue;
        bool taken = false;
        while (!makePrivateFolder(name, &taken)) {
            if (taken)
                break;
            if (!askRetry(m_texts.text(ProjectTexts::FolderError) + quoted(name)))
                return QString();
        }
        if (taken)
            continue;
        m_workFolderLock = std::move(lock);
        return name;
    }
    return QString();
}

QString ProjectStore::makeNewProjectName(const QString &projectsFolder)
{
    QString name;
    for (int n = 0; n < NewProjectNames; ++n) {
        name = QDir(projectsFolder).filePath(QStringLiteral("NewProject%1.hygo").arg(n));
        if (!QFileInfo::exists(name) && !QFileInfo::exists(ProjectLock::lockFileName(name)))
            break;
    }
    return name;
}

bool ProjectStore::createWorkingFilesEmpty()
{
    for (const QString &path : {commentFile(), archiveFileW(), archiveFileGrad()}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    return true;
}

bool ProjectStore::createProject(const QString &path, ProjectClaim claim)
{
    if (!createWorkFolder())
        return false;
    const QFileInfo existing(path);
    if (existing.exists() && existing.size() > 0 &&
        !askYesNo(m_texts.text(ProjectTexts::OverwriteQuestion), Prompts::Icon::Question))
        return false;
    // The open project keeps its header until its working files are really replaced: a header with
    // new counts over the old files would save a project that hides its records.
    const ProjectHeader fresh = newProjectHeader();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !writeProjectHeader(file, fresh) || !commitWholeFile(file)) {
        // Said here, so that neither a command nor hygo-cli fails without a word.
        show(m_texts.text(ProjectTexts::CannotCreateFile) + QDir::toNativeSeparators(path) +
                 QStringLiteral("\n") + file.errorString(),
             Prompts::Icon::Warning);
        return false;
    }
    // Only now is the open project really replaced; declined or failed, it keeps its history.
    m_history.clearHistory();
    m_header = fresh;
    if (!createWorkingFilesEmpty()) {
        forgetProject();
        show(m_texts.text(ProjectTexts::CannotMakeWorkingFile), Prompts::Icon::Warning);
        return false;
    }
    bind(path, std::move(claim));
    m_stamp = fileStamp(path);
    return true;
}

bool ProjectStore::checkProjectFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        show(m_texts.text(ProjectTexts::NotARegularFile).arg(QDir::toNativeSeparators(path)),
             Prompts::Icon::Warning);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        show(m_texts.text(ProjectTexts::CannotOpenProject), Prompts::Icon::Question);
        return false;
    }
    ProjectHeader header;
    if (file.size() < ProjectHeaderSize || !readProjectHeader(file, header) ||
        file.size() - ProjectHeaderSize < stateBodySize(header)) {
        show(m_texts.text(ProjectTexts::DamagedProject), Prompts::Icon::Warning);
        return false;
    }
    // The comments are read whole, as text, wherever they are shown or printed: a block claiming
    // gigabytes (a sparse file costs nothing to make) would take the memory with it.
    constexpr qint64 MaxCommentBlockMB = 64;
    if (header.CommentSize > MaxCommentBlockMB * 1024 * 1024) {
        show(
            m_texts.text(ProjectTexts::CommentBlockTooLarge)
                .arg(QString::number(header.CommentSize / (1024 * 1024)), QString::number(MaxCommentBlockMB)),
            Prompts::Icon::Warning);
        return false;
    }
    return true;
}

bool ProjectStore::openProject(const QString &path, ProjectClaim claim)
{
    if (!checkProjectFile(path))
        return false;
    if (!createWorkFolder())
        return false;
    m_history.clearHistory();
    // Afterwards no project is open, so working files that were partly replaced are never saved
    // over the project that was open before.
    const auto fail = [this](const TextPair &text, Prompts::Icon icon) {
        forgetProject();
        show(m_texts.text(text), icon);
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(ProjectTexts::CannotOpenProject, Prompts::Icon::Question);
    ProjectHeader header;
    if (file.size() < ProjectHeaderSize || !readProjectHeader(file, header))
        return fail(ProjectTexts::DamagedProject, Prompts::Icon::Warning);
    switch (unpackWorkingFiles(file, header, workingFiles())) {
    case UnpackResult::Ok: break;
    case UnpackResult::CannotMakeWorkingFile:
    case UnpackResult::PartlyReplaced:
        return fail(ProjectTexts::CannotMakeWorkingFile, Prompts::Icon::Question);
    case UnpackResult::Short: return fail(ProjectTexts::CannotUnpack, Prompts::Icon::Question);
    }
    file.close();
    m_header = header;
    bind(path, std::move(claim));
    m_stamp = fileStamp(path);

    m_view.fillMemoComment();
    m_view.fillMoistureTable();
    m_view.fillCalibrationTable();
    m_view.selectFirstRow(ProjectTable::W);
    m_view.selectFirstRow(ProjectTable::Grad);
    // Filling the comment memo counts as an edit; the project as opened is unchanged all the same.
    m_header.Modified = 0;
    return true;
}

bool ProjectStore::saveProject(const QString &path)
{
    m_saveError.clear();
    m_saveDeclined = false;
    if (!workingFilesMatch(m_header, workingFiles())) {
        m_saveError = m_texts.text(ProjectTexts::WorkingFilesMismatch);
        return false;
    }
    if (!confirmOverwrite(path)) {
        m_saveDeclined = true;
        m_saveError = m_texts.text(ProjectTexts::NotOverwritten);
        return false;
    }
    // Written beside the target and renamed over it only once complete and flushed: a failed save
    // leaves the previous file, and the temporary file goes with the QSaveFile.
    QSaveFile file(path);
    while (!file.open(QIODevice::WriteOnly)) {
        m_saveError = file.errorString();
        if (!askRetry(m_view.getLangMessage(QStringLiteral("ErrSaveFile1")) + quoted(path) +
                      m_view.getLangMessage(QStringLiteral("ErrSaveFile2"))))
            return false;
    }
    ProjectHeader saved = savedProjectHeader(m_header);
    if (!packWorkingFiles(file, saved, workingFiles())) {
        // Without an error of its own the target was not at fault: a working file could not be read.
        m_saveError = file.error() != QFileDevice::NoError ? file.errorString() : QString();
        return false;
    }
    if (!commitWholeFile(file, &m_saveError))
        return false;
    // Only a save that reached the disk makes the current state the saved one.
    m_header = saved;
    m_history.markSavedState();
    if (path == m_projectFile)
        m_stamp = fileStamp(path);
    return true;
}

bool ProjectStore::saveProjectAs(const QString &path, ProjectClaim claim)
{
    if (!saveProject(path))
        return false;
    const bool sameFile = path == m_projectFile;
    bind(path, std::move(claim));
    if (!sameFile)
        m_stamp = fileStamp(path);
    return true;
}

Prompts::Button ProjectStore::askSaveChanges(const std::function<bool()> &save)
{
    if (!isOpen() || !isModified())
        return Prompts::Button::No;
    m_view.storePendingComments();
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = m_texts.text(ProjectTexts::UnsavedChanges);
    m.icon = Prompts::Icon::Question;
    m.buttons = {Prompts::Button::Yes, Prompts::Button::No, Prompts::Button::Cancel};
    m.preset = Prompts::Button::Yes;
    switch (m_prompts.ask(m)) {
    case Prompts::Button::No: return Prompts::Button::No;
    case Prompts::Button::Yes:
        return (save ? save() : saveProject(m_projectFile)) ? Prompts::Button::Yes : Prompts::Button::Cancel;
    default: return Prompts::Button::Cancel;
    }
}

void ProjectStore::closeProject()
{
    forgetProject();
    m_history.clearHistory();
}

void ProjectStore::deleteProject()
{
    // The snapshots go with the working files; the commands must not stay enabled for them.
    m_history.clearHistory();
    clearWorkFolder();
    if (!m_projectFile.isEmpty())
        QFile::remove(m_projectFile);
    forgetProject();
}

void ProjectStore::setModified()
{
    if (isModified())
        return;
    m_header.Modified = 1;
    m_view.newApplicationTitle();
}

void ProjectStore::clearWorkFolder()
{
    if (!m_workFolder.isEmpty())
        deleteFolderFiles(m_workFolder);
}

void ProjectStore::removeWorkFolder()
{
    m_lock.reset();
    if (m_workFolder.isEmpty())
        return;
    clearWorkFolder();
    QDir().rmdir(m_workFolder);
    m_workFolderLock.reset();
}
