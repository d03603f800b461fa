#pragma once

#include "core/project/FileStamp.h"
#include "core/project/ProjectHeader.h"
#include "core/project/StoreFiles.h"
#include "core/project/UndoHistory.h"
#include "core/shell/Prompts.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ProjectLock;
class ProjectView;
class QLockFile;
class TextCatalogue;

// How the window holds the project it has open: by the project's lock (shared while a claim for the
// same file is pending), or read-only without one. hygo-cli's commands hold no claim: its writers
// lock for their whole run themselves.
struct ProjectClaim
{
    std::shared_ptr<ProjectLock> lock;
    bool readOnly = false;
};

// The open project: its file, its header in memory, and the private working folder where it lives
// unpacked while it is open. Every change edits the working files at once; saving packs them into
// the project file. The main window owns one store; it runs on the window thread, except that the
// archive intake appends records to the working files (and keeps the counts in step) on the device
// worker while the window thread waits.
//
// Operations return true on success. Their failures have already been shown through Prompts.
class ProjectStore
{
public:
    ProjectStore(Prompts &prompts, ProjectView &view, const TextCatalogue &texts);
    ~ProjectStore();

    // The interface's texts, in which the store and the commands on it speak.
    const TextCatalogue &texts() const { return m_texts; }

    // Where working folders are made; this user's own folder for them (userWorkFolderParent) unless set.
    void setTempFolder(const QString &folder) { m_tempFolder = folder; }

    // Empty until a project command first needs the working folder; then the same for the whole run.
    const QString &workFolder() const { return m_workFolder; }
    // Empty when no project is open. A new project has a file (holding an empty project) from the start.
    const QString &projectFile() const { return m_projectFile; }
    // Binds the open project to another file without saving it.
    void setProjectFile(const QString &path) { m_projectFile = path; }
    QString commentFile() const;
    QString archiveFileW() const;
    QString archiveFileGrad() const;
    WorkingFiles workingFiles() const;

    bool isOpen() const { return !m_projectFile.isEmpty(); }
    // Open read-only: its file is never written (Save As is).
    bool isReadOnly() const { return m_readOnly; }
    const ProjectHeader &header() const { return m_header; }
    bool isModified() const { return m_header.Modified != 0; }
    // Whoever adds or removes records keeps CountW * 62 and CountGrad * 22 equal to the working files' sizes.
    void setCountW(quint32 count) { m_header.CountW = count; }
    void setCountGrad(quint32 count) { m_header.CountGrad = count; }

    UndoHistory &history() { return m_history; }

    // Makes sure workFolder names a private folder held live by this store, removing on the way the
    // folders of programs that ended without removing theirs; leaves it empty when that fails or the
    // user gives up (said).
    bool createWorkFolder();
    // The first "NewProject<n>.hygo" in projectsFolder under which no file exists and that no other
    // window holds for a read into a new project.
    static QString makeNewProjectName(const QString &projectsFolder);
    // The window's claim on a project it is about to open: its lock; when another program holds
    // that, the question whether to open it read-only (nothing when the user cancels); read-only
    // without a question when no lock can be made or the file may not be written.
    std::optional<ProjectClaim> claimForOpening(const QString &path);
    // The window's claim on a file it is about to write as its project (New, Save As, a read into a
    // new project): refused, and said, while another program holds the file's lock.
    std::optional<ProjectClaim> claimForWriting(const QString &path);
    // Starts an empty project bound to path, writing its 20-byte file; afterwards the working files are
    // empty.
    bool createProject(const QString &path, ProjectClaim claim = {});
    // Whether path can be opened as a project: a regular file (a FIFO or device would block or never
    // end) whose header's parts are all there. Says why not, and changes nothing.
    bool checkProjectFile(const QString &path);
    // Unpacks a project file into the working files and has the window show it. A file that fails the
    // check above leaves the open project as it was; on a later failure no project is open.
    bool openProject(const QString &path, ProjectClaim claim = {});
    // Packs the working files into a project file at path, replacing it only after a complete write.
    // When path is the file as it was opened or last saved and another program has changed it
    // since, asks first whether to overwrite it.
    bool saveProject(const QString &path);
    // Saves to path and binds the project to it under `claim`; on failure it stays on its file.
    bool saveProjectAs(const QString &path, ProjectClaim claim);
    // Why the last save that was not written whole failed, as the system said it.
    const QString &saveError() const { return m_saveError; }
    // Whether the last save failed because the user would not overwrite a file changed meanwhile.
    bool saveDeclined() const { return m_saveDeclined; }
    // The unsaved-changes question; Yes only when `save` (by default the save to the project's file)
    // succeeded, Cancel when it failed.
    Prompts::Button askSaveChanges(const std::function<bool()> &save = {});
    // Forgets the open project; its working files stay until replaced.
    void closeProject();
    // Deletes the working files, the snapshots and the project file.
    void deleteProject();
    // The single way to mark the open project changed.
    void setModified();
    void clearWorkFolder();
    // The write error of a working file or snapshot at path, for the parts that write them.
    void showWriteFailure(const QString &path);
    // At exit: clears and removes the working folder and lets go of it and of the project's lock.
    void removeWorkFolder();

private:
    friend class UndoHistory;

    void show(const QString &text, Prompts::Icon icon);
    bool askRetry(const QString &text);
    // Yes or No, No preset: true for Yes.
    bool askYesNo(const QString &text, Prompts::Icon icon);
    bool createWorkingFilesEmpty();
    QString chooseWorkFolder(const QString &base);
    std::shared_ptr<ProjectLock> lockFor(const QString &path) const;
    void bind(const QString &path, ProjectClaim claim);
    void forgetProject();
    bool confirmOverwrite(const QString &path);

    Prompts &m_prompts;
    ProjectView &m_view;
    const TextCatalogue &m_texts;
    UndoHistory m_history;
    QString m_tempFolder;
    QString m_workFolder;
    std::unique_ptr<QLockFile> m_workFolderLock;
    QString m_projectFile;
    ProjectHeader m_header;
    QString m_saveError;
    bool m_saveDeclined = false;
    std::shared_ptr<ProjectLock> m_lock;
    bool m_readOnly = false;
    // The project file as opened or last saved, to see another program's write before a save.
    std::optional<FileStamp> m_stamp;
};
