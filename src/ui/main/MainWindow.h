#pragma once

#include "core/analysis/CsvExport.h"
#include "core/app/ShellHooks.h"
#include "core/device/RequestAndWait.h"
#include "core/device/USBThread.h"
#include "core/project/ProjectView.h"
#include "core/records/MeterRecord.h"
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
class LinkIndicator;
class MainCommandsView;
class MainDeviceView;
class MainProjectView;
class CoefficientsEditor;
class NamesEditor;
class ProjectCommands;
class ProjectStore;
class Prompts;
class QAction;
class QActionGroup;
class QFrame;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTabWidget;
class QShortcut;
class QTimer;
class QUrl;
class RecentProjects;
class RowCommands;
class Settings;
class MessageHistoryWindow;

// The main window: menus, toolbar, the project comment and the two measurement tables, the status
// line. Its creation is the program's start-up and its close the program's end.
// Object name "Form1". The glossary in docs/architecture.md leads from the system's names of its
// controls and commands to the members and functions here.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    struct Options
    {
        QString programFolder;      // empty: chosen from the executable's folder
        Prompts *prompts = nullptr; // null: message boxes and dialogs of the window's own
        ShellHooks hooks;
        // Talk to the meter through the USB library chosen at start-up (usbLibraryFile); tests
        // leave it off and drive the worker steps through their own hooks.
        bool connectDevice = false;
        USBThreadTiming deviceTiming;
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
    void CreateHistoryWindow();
    MessageHistoryWindow *historyWindow() const { return m_historyWindow; }

    Settings &settings() { return *m_settings; }
    ProjectStore &store() { return *m_store; }
    // The meter link; null unless the window was created with connectDevice.
    DeviceLink *device() const { return m_device.get(); }
    Prompts &prompts() { return *m_prompts; }
    // The user guide's page that Help and F1 open.
    QString helpFilePath() const;

    // Status line: the text is also kept in the history; an error is not.
    void setStatusBarGeneral(const QString &text);
    void PrintErrorToStatusBar(const QString &text);
    QString statusText() const;
    void ShowProgress(int maximum);
    void SetProgress(int position);
    void HideProgress();
    void SetLinkColour(const QColor &colour);

    // Language and captions.
    void ActionLangRusExecute();
    void ActionLangEngExecute();
    void MenuFill();
    // Sets the window title from the open project and returns the project's display name.
    QString newApplicationTitle();

    // Layout.
    void relayout();
    void AStringGridSelectCancelExecute(QTableView *grid);
    QPoint lastMouseDown() const { return m_lastMouseDown; }

    // Controls, named as the rest of the program refers to them.
    QFrame *PanelButtonMenu;
    QTabWidget *PageControl1;
    QWidget *TabSheetComment, *TabSheetW, *TabSheetGrad;
    QPlainTextEdit *MemoComment, *MemoCommentW, *MemoCommentGrad;
    QTableView *m_moistureTable, *m_calibrationTable;
    GridModel *ModelW, *ModelGrad;
    QSplitter *SplitterW, *SplitterGrad;
    QFrame *StatusBar1;
    QPushButton *sbStatus;
    QProgressBar *ProgressBar1;
    QPushButton *btnCancelRead;
    LinkIndicator *ShapeLink;
    QMenu *PopupMenu1;
    QTimer *TimerWriteComment;

    // The command table.
    QAction *ActionNewFile, *ActionOpen, *ActionHistoryClear, *ActionSave, *ActionSaveAs, *ActionClose,
        *ActionDeleteProject, *ActionReport, *ActionExit;
    QAction *ActionGaugeRead, *ActionScreenshot, *ActionMaterialCoefEdit, *ActionMaterialNamesEdit,
        *ActionEEPROMRead;
    QAction *ActionUndo, *ActionRedo, *ActionCopyAllW, *ActionCopySelectW, *ActionSortUp, *ActionSortDn,
        *ActionSortBlockUp, *ActionSortBlockDn, *ActionDeleteSelectW;
    QAction *itmConfReportAddProjComment, *itmConfReportAddComments, *itmConfReportAutoWidth;
    QAction *ActionExportCsv, *ActionChart, *ActionStatistics;
    QAction *ActionLangRus, *ActionLangEng;
    QAction *ActionHelpChm, *ActionAbout;
    QAction *itmProject[8];

    // Handlers that belong to the project, table, device, material and report commands.
    void newProject();
    void chooseAndOpenProject();
    void openRecentProject(int index);
    void openProjectFile(const QString &path);
    void clearRecentProjects();
    void saveCurrentProject();
    void saveProjectAs();
    void closeCurrentProject();
    void deleteCurrentProject();
    void ActionReportExecute();
    void readArchive();
    // The Cancel button beside the progress bar and Esc, while the archive read runs.
    void CancelReadExecute();
    bool reading() const;
    // While the archive read runs, the commands that change the project wait and Cancel shows.
    void setReading(bool reading);
    // True, and the close is under way, when the user closed the window during the read.
    bool readEndsWithClose();
    void ActionScreenshotExecute();
    // Open the material editors; at most one of each exists.
    // A screen or EEPROM request through the link, waited for here (MainWindowDevice.cpp). A close
    // of the main window meanwhile gives up a search for the meter and closes when the wait ends.
    RequestResult deviceRequest(DeviceRequest request, const std::function<bool()> &cancel = {});
    void ActionMaterialCoefEditExecute();
    void ActionMaterialNamesEditExecute();
    CoefficientsEditor *coefWindow() const;
    NamesEditor *namesWindow() const;
    // Closes the editors whose operations still wait on this window; true when there were any, and
    // the program's close then follows when they are gone.
    bool closeWaitingEditors();
    void ActionEEPROMReadExecute();
    void undo();
    void redo();
    void copyTable();
    void copySelection();
    void sortRows(bool block, bool ascending);
    void deleteSelectedRows();
    // Before the tables' context menu opens: the block sorts need a selection of more than one row.
    void prepareContextMenu();
    void ActionAboutExecute();
    // The export, chart and statistics commands (MainWindowAnalysis.cpp).
    void ActionExportCsvExecute();
    void ActionChartExecute();
    void ActionStatisticsExecute();
    ChartWindow *chartWindow() const;
    void fillLastOpened();

    // The tables and the comments (MainWindowProject.cpp). Row additions and fills are plain calls, so the
    // archive read can make them from a window-thread step of the worker.
    void addMoistureRow(const MeasurementW &m);
    void addCalibrationRow(const MeasurementGrad &m);
    void fillMoistureTable();
    void fillCalibrationTable();
    void clearGrid(ProjectTable table);
    GridModel *gridModel(ProjectTable table) const;
    QTableView *grid(ProjectTable table) const;
    // Shows the read, added and matched counts modally and releases the dialog when it closes.
    void showIntakeCounts(const IntakeCounts &counts);
    // The records the tables show, as read: the counts after opening a project.
    IntakeCounts shownCounts() const;
    CommentEditor &comments() { return *m_comments; }
    RecentProjects &recentProjects() { return *m_recent; }
    void writePendingComments();

    void ActionExitExecute();
    void ActionHelpChmExecute();
    void sbStatusClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void LoadSettings();
    void SaveSettings();
    void ApplyLanguage(quint8 lang);
    void FormHelp();

    // Construction of the command table, the menus and the toolbar (MainWindowCommands.cpp).
    void CreateActions();
    void CreateMenus();
    void CreateToolbar();
    void FillAnalysisCaptions();
    // Construction of the pages and the status line (MainWindowLayout.cpp).
    void CreatePages();
    void CreateStatusLine();
    // The comment logic wired to the memos, the timer and the tables; then, once the settings are
    // open, the recent-projects list and the project commands (MainWindowProject.cpp).
    void CreateProjectCommands();
    void CreateDeviceLink();
    void CreateRecentProjects();
    void ApplyColumnWidths(QTableView *grid);
    void StoreColumnWidths(QTableView *grid);
    void UpdateSplitterHint(QSplitter *splitter);
    void SetGridHeight(QSplitter *splitter, int height);
    int GridHeight(QSplitter *splitter) const;
    QByteArray widthKeyPrefix(const QTableView *grid) const;

    Options m_options;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts *m_prompts = nullptr;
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
    bool m_closeAfterRead = false;
    // Screen reads and EEPROM dumps waiting for the worker; the window closes after them.
    int m_deviceWaits = 0;
    QShortcut *m_cancelReadKey = nullptr;
    QHash<QAction *, bool> m_enabledBeforeRead;
    MessageHistoryWindow *m_historyWindow = nullptr;
    QPointer<ChartWindow> m_chart;
    QPointer<CoefficientsEditor> m_coefWindow;
    QPointer<NamesEditor> m_namesWindow;
    QMenu *m_menuLanguage = nullptr;
    QAction *m_eepromSeparator = nullptr;
    struct CaptionKeys
    {
        QAction *action;
        const char *caption;
        const char *hint; // null: the hint is left alone
    };
    QList<CaptionKeys> m_actionKeys;
    QList<std::pair<QMenu *, const char *>> m_menuKeys;
    QPoint m_lastMouseDown;
    QHash<const QObject *, int> m_pendingGridHeight;
    int m_panelWidths[4] = {50, 140, 20, 20};
    bool m_closing = false;
};
