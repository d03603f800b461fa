#pragma once

#include "core/project/ProjectHeader.h"
#include "core/project/StoreFiles.h"
#include "core/project/UndoHistory.h"
#include "core/shell/Prompts.h"

#include <QString>

#include <memory>

class ProjectView;
class QLockFile;
class TextCatalogue;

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
    // Save As binds the open project to its new file before it saves.
    void setProjectFile(const QString &path) { m_projectFile = path; }
    QString commentFile() const;
    QString archiveFileW() const;
    QString archiveFileGrad() const;
    WorkingFiles workingFiles() const;

    bool isOpen() const { return !m_projectFile.isEmpty(); }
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
    // The first "NewProject<n>.hygo" in projectsFolder under which no file exists.
    static QString makeNewProjectName(const QString &projectsFolder);
    // Starts an empty project bound to path, writing its 20-byte file; afterwards the working files are
    // empty.
    bool createProject(const QString &path);
    // Whether path can be opened as a project: a regular file (a FIFO or device would block or never
    // end) whose header's parts are all there. Says why not, and changes nothing.
    bool checkProjectFile(const QString &path);
    // Unpacks a project file into the working files and has the window show it. A file that fails the
    // check above leaves the open project as it was; on a later failure no project is open.
    bool openProject(const QString &path);
    // Packs the working files into a project file at path, replacing it only after a complete write.
    bool saveProject(const QString &path);
    // Why the last save that was not written whole failed, as the system said it.
    const QString &saveError() const { return m_saveError; }
    // The unsaved-changes question; Yes only when the save succeeded, Cancel when it failed.
    Prompts::Button askSaveChanges();
    // Forgets the open project; its working files stay until replaced.
    void closeProject();
    // Deletes the working files, the snapshots and the project file.
    void deleteProject();
    // The single way to mark the open project changed.
    void setModified();
    void clearWorkFolder();
    // The write error of a working file or snapshot at path, for the parts that write them.
    void showWriteFailure(const QString &path);
    // At exit: clears and removes the working folder and lets go of it.
    void removeWorkFolder();

private:
    friend class UndoHistory;

    void show(const QString &text, Prompts::Icon icon);
    bool askRetry(const QString &text);
    bool createWorkingFilesEmpty();
    QString chooseWorkFolder(const QString &base);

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
};
