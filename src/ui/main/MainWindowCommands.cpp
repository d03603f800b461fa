// The main window's handlers of its command table.
#include "ui/main/MainWindow.h"

#include "core/device/PresenceTexts.h"
#include "core/lang/TextCatalogue.h"
#include "core/settings/MainSettings.h"
#include "core/settings/Settings.h"
#include "ui/main/MainActions.h"

#include <QAction>

// Ties the window's menu and toolbar actions to the methods that carry them out, once, when the
// window is set up. Plain commands come from a table and get two connections each: one refreshes
// the texts, the next runs the handler. Sort commands and the report options carry extra values,
// so lambdas pass these on. The recent project entries differ only by their index. The actions in
// m_actions must exist before this runs.
void MainWindow::connectCommands()
{
    const MainActions &a = *m_actions;
    const std::pair<QAction *, void (MainWindow::*)()> handlers[] = {
        {a.m_newProjectAction, &MainWindow::newProject},
        {a.m_openAction, &MainWindow::chooseAndOpenProject},
        {a.m_clearRecentAction, &MainWindow::clearRecentProjects},
        {a.m_saveAction, &MainWindow::saveCurrentProject},
        {a.m_saveAsAction, &MainWindow::saveProjectAs},
        {a.m_closeAction, &MainWindow::closeCurrentProject},
        {a.m_deleteProjectAction, &MainWindow::deleteCurrentProject},
        {a.m_reportAction, &MainWindow::previewReport},
        {a.m_exitAction, &MainWindow::exitProgram},
        {a.m_readArchiveAction, &MainWindow::readArchive},
        {a.m_screenAction, &MainWindow::openScreenWindow},
        {a.m_coefEditorAction, &MainWindow::editCoefficients},
        {a.m_namesEditorAction, &MainWindow::editMaterialNames},
        {a.m_eepromDumpAction, &MainWindow::dumpEeprom},
        {a.m_undoAction, &MainWindow::undo},
        {a.m_redoAction, &MainWindow::redo},
        {a.m_copyTableAction, &MainWindow::copyTable},
        {a.m_copySelectionAction, &MainWindow::copySelection},
        {a.m_deleteRowsAction, &MainWindow::deleteSelectedRows},
        {a.m_exportCsvAction, &MainWindow::exportCsv},
        {a.m_chartAction, &MainWindow::showChart},
        {a.m_statisticsAction, &MainWindow::showStatistics},
        {a.m_russianAction, &MainWindow::switchToRussian},
        {a.m_englishAction, &MainWindow::switchToEnglish},
        {a.m_helpAction, &MainWindow::openHelp},
        {a.m_aboutAction, &MainWindow::showAbout},
    };
    for (const auto &[action, handler] : handlers) {
        // A language file edited since the last command is read before this one looks up its texts.
        connect(action, &QAction::triggered, this, [this] { texts().refresh(); });
        // Qt calls the slots of a signal in the order they were connected, so the refresh above
        // runs first; swapped, the handler would still show the old texts.
        connect(action, &QAction::triggered, this, handler);
    }

    // Each entry is action, block, ascending: m_sortBlockDownAction ends in sortRows(true, false).
    const std::tuple<QAction *, bool, bool> sorts[] = {{a.m_sortUpAction, false, true},
                                                       {a.m_sortDownAction, false, false},
                                                       {a.m_sortBlockUpAction, true, true},
                                                       {a.m_sortBlockDownAction, true, false}};
    for (const auto &[action, block, ascending] : sorts)
        connect(action, &QAction::triggered, this, [this, block, ascending] { sortRows(block, ascending); });

    // The lambdas below keep the key pointers, not copies of the text, so a key must outlive the
    // window.
    const std::pair<QAction *, const char *> options[] = {
        {a.m_reportProjectCommentAction, KeyReportAddProjComment},
        {a.m_reportCommentsAction, KeyReportAddComments},
        {a.m_reportAutoWidthAction, KeyReportAutoWidth}};
    for (const auto &[option, key] : options)
        // Written at once, so the choice survives a run that does not end in order.
        connect(option, &QAction::triggered, this,
                [this, key](bool on) { m_settings->writeSwitch("Config", key, on); });
    // triggered comes from the user's choice and not from setChecked(), so ticking the option from
    // code writes nothing back.
    connect(a.m_readOnPlugAction, &QAction::triggered, this,
            [this](bool on) { m_settings->writeInteger(PresenceSection, KeyReadOnPlug, on ? 1 : 0); });

    // i is captured by value, so each entry keeps its own index, 0 to 7.
    for (int i = 0; i < 8; ++i)
        connect(a.m_recentProjectActions[i], &QAction::triggered, this, [this, i] {
            texts().refresh();
            openRecentProject(i);
        });
}
