#pragma once

#include "core/analysis/CsvExport.h"
#include "core/device/MeterPresence.h"
#include "core/device/RequestAndWait.h"
#include "core/device/USBThread.h"
#include "core/project/ProjectView.h"
#include "core/records/MeterRecord.h"
#include "core/shell/ShellHooks.h"
#include "core/tables/IntakeCounts.h"

#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class ArchiveIntake;
class ChartWindow;
struct PreparedReport;
class ArchiveRead;
class CommentEditor;
class DeviceLink;
class GridModel;
class HistoryCommands;
class MainActions;
class MainCommandsView;
class MainDeviceView;
class MainPages;
class MainProjectView;
class MainStatusLine;
struct MaterialEditorHost;
class CoefficientsEditor;
class NamesEditor;
class ProjectCommands;
class ProjectStore;
class ScreenRequest;
class Prompts;
class QAction;
class QPlainTextEdit;
class QTableView;
class QShortcut;
class QTimer;
class QUrl;
class RecentProjects;
class RowCommands;
class Settings;
class MessageHistoryWindow;
class ProgramEnvironment;
class TextCatalogue;

// The main window: menus, toolbar, the project comment and the two measurement tables, the status
// line. Its creation is the program's start-up and its close the program's end.
// Object name "Form1". Its parts: MainActions (the command table, menus and toolbar), MainPages (the
// comment and the tables) and MainStatusLine; their widgets are found by object name. The glossary in
// docs/architecture.md leads from the system's names of its controls and commands to the code.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    struct Options
    {
        // The program's environment, made at start-up; null: the window makes its own.
        ProgramEnvironment *environment = nullptr;
        QString programFolder;       // empty: the environment's, or else chosen from the executable's folder
        QString workingFolderParent; // where the project's working folder goes; empty: the system's temporary
                                     // folder
        Prompts *prompts = nullptr;  // null: message boxes and dialogs of the window's own
        ShellHooks hooks;
        // Talk to the meter through the environment's USB library; tests
        // leave it off and drive the worker steps through their own hooks.
        bool connectDevice = false;
        USBThreadTiming deviceTiming;
        // How the link learns that the meter was plugged in or pulled out; the program: Auto.
        PresenceWatch presenceWatch = PresenceWatch::None;
        // Shows the first-start language dialog; empty: the real dialog.
        std::function<void(MainWindow &)> chooseLanguage;
        // Opens a file through the desktop; empty: QDesktopServices.
        std::function<bool(const QUrl &)> openUrl;
        // Asks how to export to CSV, starting from `suggested`; empty: the real dialog.
        std::function<std::optional<CsvExportChoice>(const CsvExportChoice &suggested, bool hasSelection)>
            chooseCsvExport;
        // Shows the print command's report and returns when it is closed; empty: the modal preview.
        std::function<void(const PreparedReport &)> showReport;
    };

    explicit MainWindow(QWidget *parent = nullptr);
    explicit MainWindow(Options options, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Creates the hidden message history window (start-up, right after the main window).
    void createHistoryWindow();
    MessageHistoryWindow *historyWindow() const { return m_historyWindow; }
    ProjectStore &store() { return *m_store; }
    // The link to the meter, with the material tables it keeps; null only in windows made without one.
    DeviceLink *device() { return m_device.get(); }
    // The program's environment and its texts.
    ProgramEnvironment &environment() { return *m_env; }
    TextCatalogue &texts();

    // Status line: the text is also kept in the history; an error is not.
    void setStatusBarGeneral(const QString &text);
    void printErrorToStatusBar(const QString &text);
    QString statusText() const;

    // Language and captions.
    void switchToRussian();
    void switchToEnglish();
    // Sets the window title from the open project and returns the project's display name.
    QString newApplicationTitle();

    // Layout: the column widths of the open table and the message history beside the window.
    void relayout();
    // Where the mouse last went down in a table, in that table's coordinates.
    QPoint lastMouseDown() const;
    ProjectPage openPage() const;
    void setOpenPage(ProjectPage page);

    // Opens a project named on the command line.
    void openProjectFile(const QString &path);
    // The project named on the command line, by its bytes (ProjectCommands::openCommandLineProject).
    void openCommandLineProject(const QByteArray &name);
    // Save As, which the archive read asks for after reading into a new project.
    void saveProjectAs();
    // The chart window while it is open.
    ChartWindow *chartWindow() const;

    // The archive read (MainWindowGaugeRead.cpp).
    bool reading() const;
    // While the archive read runs, the commands that change the project wait and Cancel shows.
    void setReading(bool reading);
    // True, and the close is under way, when the user closed the window during the read.
    bool readEndsWithClose();

    // The open material editors, at most one of each; null when closed.
    CoefficientsEditor *coefWindow() const;
    NamesEditor *namesWindow() const;

    // The tables and the comments (MainWindowProject.cpp). Row additions and fills are plain calls, so the
    // archive read can make them from a window-thread step of the worker.
    void addMoistureRow(const MeasurementW &m);
    void addCalibrationRow(const MeasurementGrad &m);
    void fillMoistureTable();
    void fillCalibrationTable();
    void clearGrid(ProjectTable table);
    // The cells a table shows.
    GridModel *gridModel(ProjectTable table) const;
    // Shows the read, added and matched counts modally and releases the dialog when it closes.
    void showIntakeCounts(const IntakeCounts &counts);
    // The records the tables show, as read: the counts after opening a project.
    CommentEditor &comments() { return *m_comments; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The command handlers, called by the window's own actions, buttons and keys.
    void newProject();
    void chooseAndOpenProject();
    void openRecentProject(int index);
    void saveCurrentProject();
    void closeCurrentProject();
    void deleteCurrentProject();
    void sortRows(bool block, bool ascending);
    // The export, chart and statistics commands (MainWindowAnalysis.cpp).
    void exportCsv();
    void showChart();
    void showStatistics();
    void readArchive();
    // The meter came or went (MainWindowPresence.cpp): the status line says so, and a plug-in queues a
    // read when the user asked for that.
    void meterPresenceChanged(bool present, bool first);
    // Starts the queued read once nothing else runs: no request, no dialog, no other command.
    void startQueuedPlugRead();
    void clearRecentProjects();
    void previewReport();
    // The Cancel button beside the progress bar and Esc, while the archive read runs.
    void cancelRead();
    void openScreenWindow();
    // A screen or EEPROM request through the link, waited for here (MainWindowDevice.cpp). A close
    // of the main window meanwhile gives up a search for the meter and closes when the wait ends.
    RequestResult deviceRequest(DeviceRequest request, const std::function<bool()> &cancel = {});
    void editCoefficients();
    void editMaterialNames();
    // Closes the editors whose operations still wait on this window; true when there were any, and
    // the program's close then follows when they are gone.
    bool closeWaitingEditors();
    void dumpEeprom();
    void undo();
    void redo();
    void copyTable();
    void copySelection();
    void deleteSelectedRows();
    void showAbout();
    void exitProgram();
    // Opens the user guide in the interface language (MainWindowHelp.cpp).
    void openHelp();
    void toggleMessageHistory();
    // The user guide's page that Help and F1 open.
    QString helpFilePath() const;
    void retranslate();
    void fillLastOpened();
    void writePendingComments();
    // Takes out of a comment box the characters that the project file cannot store and says which;
    // true when it took any.
    bool refuseUnstorableCharacters(QPlainTextEdit &memo);

    void createContents();
    void createParts();
    void connectCommands();
    void loadSettings();
    // Says which of the settings and language files were too large to be read and are left alone.
    void sayFilesTooLarge();
    void saveSettings();
    void applyLanguage(quint8 lang);
    // Before the tables' context menu opens: the block sorts need a selection of more than one row.
    void prepareContextMenu();
    // The comment logic wired to the memos, the timer and the tables; then, once the settings are
    // open, the recent-projects list and the project commands (MainWindowProject.cpp).
    void createProjectCommands();
    void createDeviceLink();
    void createRecentProjects();
    QTableView *grid(ProjectTable table) const;
    MaterialEditorHost editorHost();

    Options m_options;
    std::unique_ptr<ProgramEnvironment> m_ownEnvironment;
    ProgramEnvironment *m_env = nullptr;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts *m_prompts = nullptr;
    // The command table; the pages and the status line below are child widgets.
    std::unique_ptr<MainActions> m_actions;
    std::unique_ptr<MainProjectView> m_projectView;
    std::unique_ptr<ProjectStore> m_store;
    std::unique_ptr<MainCommandsView> m_commandsView;
    std::unique_ptr<CommentEditor> m_comments;
    std::unique_ptr<RecentProjects> m_recent;
    std::unique_ptr<ProjectCommands> m_commands;
    std::unique_ptr<HistoryCommands> m_history;
    std::unique_ptr<RowCommands> m_rows;
    // Declared last among the owners so that the worker ends before anything it reports to.
    std::unique_ptr<MainDeviceView> m_deviceView;
    std::unique_ptr<ArchiveIntake> m_intake;
    std::unique_ptr<DeviceLink> m_device;
    std::unique_ptr<ArchiveRead> m_archiveRead;
    std::unique_ptr<ScreenRequest> m_screenRequest; // shared by the screen windows
    bool m_closeAfterRead = false;
    bool m_plugReadQueued = false; // one read for one plug-in
    QTimer *m_plugReadTimer = nullptr;
    // Screen reads and EEPROM dumps waiting for the worker; the window closes after them.
    int m_deviceWaits = 0;
    MainPages *m_pages = nullptr;
    MainStatusLine *m_statusLine = nullptr;
    QTimer *m_commentTimer = nullptr;
    QShortcut *m_cancelReadKey = nullptr;
    QHash<QAction *, bool> m_enabledBeforeRead;
    MessageHistoryWindow *m_historyWindow = nullptr;
    QPointer<ChartWindow> m_chart;
    QPointer<CoefficientsEditor> m_coefWindow;
    QPointer<NamesEditor> m_namesWindow;
    bool m_closing = false;
};
