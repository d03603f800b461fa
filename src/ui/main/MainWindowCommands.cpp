// The command table of the main window: actions with their shortcuts and caption keys, the menus,
// the table context menu and the toolbar.
#include "ui/main/MainWindow.h"

#include "core/settings/MainSettings.h"
#include "core/settings/Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <tuple>

namespace {

// The pictures of the two language items: the flags' colours in a small frame.
QIcon flagIcon(bool russian)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    if (russian) {
        p.fillRect(0, 4, 16, 4, QColor(0x0039A6));
        p.fillRect(0, 8, 16, 4, QColor(0xD52B1E));
    } else {
        p.fillRect(0, 0, 16, 12, QColor(0x012169));
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(0, 0, 16, 12);
        p.drawLine(16, 0, 0, 12);
        p.fillRect(6, 0, 4, 12, Qt::white);
        p.fillRect(0, 4, 16, 4, Qt::white);
        p.fillRect(7, 0, 2, 12, QColor(0xC8102E));
        p.fillRect(0, 5, 16, 2, QColor(0xC8102E));
    }
    p.setPen(QColor(0x7F7F7F));
    p.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

// The chart command's picture: a falling line over two axes.
QIcon chartIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(0x404040), 1));
    p.drawLine(1, 1, 1, 14);
    p.drawLine(1, 14, 15, 14);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1F6FB2), 2));
    const QPoint points[] = {{3, 4}, {6, 6}, {9, 9}, {12, 10}, {14, 12}};
    p.drawPolyline(points, 5);
    return QIcon(pixmap);
}

} // namespace

void MainWindow::createActions()
{
    const auto icon = [this](QStyle::StandardPixmap sp) { return style()->standardIcon(sp); };
    const auto make = [this](QAction *&action, const char *name, const char *caption, const char *hint,
                             auto handler) {
        action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        m_actionKeys.append({action, caption, hint});
        connect(action, &QAction::triggered, this, handler);
    };

    make(m_newProjectAction, "ActionNewFile", "NewProj", "NewProj", &MainWindow::newProject);
    make(m_openAction, "ActionOpen", "Open", "Open", &MainWindow::chooseAndOpenProject);
    make(m_clearRecentAction, "ActionHistoryClear", "ClrLast", nullptr, &MainWindow::clearRecentProjects);
    make(m_saveAction, "ActionSave", "Save", "Save", &MainWindow::saveCurrentProject);
    make(m_saveAsAction, "ActionSaveAs", "SaveAs", nullptr, &MainWindow::saveProjectAs);
    make(m_closeAction, "ActionClose", "Close", "Close", &MainWindow::closeCurrentProject);
    make(m_deleteProjectAction, "ActionDeleteProject", "DelProj", nullptr, &MainWindow::deleteCurrentProject);
    make(m_reportAction, "ActionReport", "Report", "Report", &MainWindow::previewReport);
    make(m_exitAction, "ActionExit", "Exit", "Exit", &MainWindow::exitProgram);
    make(m_readArchiveAction, "ActionGaugeRead", "GaugeRd", "GaugeRd", &MainWindow::readArchive);
    make(m_screenAction, "ActionScreenshot", "Screenshot", "Screenshot", &MainWindow::openScreenWindow);
    make(m_coefEditorAction, "ActionMaterialCoefEdit", "MaterialCoefEdit", nullptr,
         &MainWindow::editCoefficients);
    make(m_namesEditorAction, "ActionMaterialNamesEdit", "MaterialNamesEdit", nullptr,
         &MainWindow::editMaterialNames);
    make(m_eepromDumpAction, "ActionEEPROMRead", "EEPROMRead", nullptr, &MainWindow::dumpEeprom);
    make(m_undoAction, "ActionUndo", "Undo", "UndoHint", &MainWindow::undo);
    make(m_redoAction, "ActionRedo", "Redo", "RedoHint", &MainWindow::redo);
    make(m_copyTableAction, "ActionCopyAllW", "CopyAll", nullptr, &MainWindow::copyTable);
    make(m_copySelectionAction, "ActionCopySelectW", "CopySel", nullptr, &MainWindow::copySelection);
    make(m_sortUpAction, "ActionSortUp", "SortUp", nullptr, [this] { sortRows(false, true); });
    make(m_sortDownAction, "ActionSortDn", "SortDn", nullptr, [this] { sortRows(false, false); });
    make(m_sortBlockUpAction, "ActionSortBlockUp", "SortBlUp", nullptr, [this] { sortRows(true, true); });
    make(m_sortBlockDownAction, "ActionSortBlockDn", "SortBlDn", nullptr, [this] { sortRows(true, false); });
    make(m_deleteRowsAction, "ActionDeleteSelectW", "DelLines", nullptr, &MainWindow::deleteSelectedRows);
    // Their captions are built-in texts, not keys of the language files (fillAnalysisCaptions).
    for (auto [action, name, handler] :
         {std::tuple{&m_exportCsvAction, "ActionExportCsv", &MainWindow::exportCsv},
          std::tuple{&m_chartAction, "ActionChart", &MainWindow::showChart},
          std::tuple{&m_statisticsAction, "ActionStatistics", &MainWindow::showStatistics}}) {
        *action = new QAction(this);
        (*action)->setObjectName(QString::fromLatin1(name));
        connect(*action, &QAction::triggered, this, handler);
    }
    make(m_russianAction, "ActionLangRus", "LangRus", nullptr, &MainWindow::switchToRussian);
    make(m_englishAction, "ActionLangEng", "LangEng", nullptr, &MainWindow::switchToEnglish);
    make(m_helpAction, "ActionHelpChm", "HelpChm", "HelpChm", &MainWindow::openHelp);
    make(m_aboutAction, "ActionAbout", "About", nullptr, &MainWindow::showAbout);

    const auto option = [this](QAction *&item, const char *name, const char *caption, const char *key) {
        item = new QAction(this);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        m_actionKeys.append({item, caption, nullptr});
        // Written at once, so the choice survives a run that does not end in order.
        connect(item, &QAction::triggered, this,
                [this, key](bool on) { m_settings->writeSwitch("Config", key, on); });
    };
    option(m_reportProjectCommentAction, "itmConfReportAddProjComment", "AddProjCmnt",
           KeyReportAddProjComment);
    option(m_reportCommentsAction, "itmConfReportAddComments", "AddCmnts", KeyReportAddComments);
    option(m_reportAutoWidthAction, "itmConfReportAutoWidth", "AutoWidth", KeyReportAutoWidth);

    for (int i = 0; i < 8; ++i) {
        m_recentProjectActions[i] = new QAction(this);
        m_recentProjectActions[i]->setObjectName(QStringLiteral("itmProject%1").arg(i + 1));
        m_recentProjectActions[i]->setVisible(false);
        connect(m_recentProjectActions[i], &QAction::triggered, this, [this, i] { openRecentProject(i); });
    }

    m_newProjectAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Alt+R starts a read as well as the action's own Ctrl+R, wherever the focus is in the window.
    m_readArchiveAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::ALT | Qt::Key_R)});
    m_undoAction->setEnabled(false);
    m_redoAction->setEnabled(false);

    m_newProjectAction->setIcon(icon(QStyle::SP_FileIcon));
    m_openAction->setIcon(icon(QStyle::SP_DialogOpenButton));
    m_saveAction->setIcon(icon(QStyle::SP_DialogSaveButton));
    m_closeAction->setIcon(icon(QStyle::SP_DialogCloseButton));
    m_undoAction->setIcon(icon(QStyle::SP_ArrowBack));
    m_redoAction->setIcon(icon(QStyle::SP_ArrowForward));
    m_readArchiveAction->setIcon(icon(QStyle::SP_ArrowDown));
    m_screenAction->setIcon(icon(QStyle::SP_DesktopIcon));
    m_reportAction->setIcon(icon(QStyle::SP_FileDialogDetailedView));
    m_helpAction->setIcon(icon(QStyle::SP_DialogHelpButton));
    m_exportCsvAction->setIcon(icon(QStyle::SP_FileDialogListView));
    m_chartAction->setIcon(chartIcon());
    m_statisticsAction->setIcon(icon(QStyle::SP_FileDialogInfoView));

    auto *languages = new QActionGroup(this);
    m_russianAction->setCheckable(true);
    m_englishAction->setCheckable(true);
    m_russianAction->setIcon(flagIcon(true));
    m_englishAction->setIcon(flagIcon(false));
    languages->addAction(m_russianAction);
    languages->addAction(m_englishAction);
}

void MainWindow::createMenus()
{
    const auto menu = [this](QMenu *parentMenu, const char *name, const char *key) {
        QMenu *m = parentMenu ? parentMenu->addMenu(QString()) : menuBar()->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        m_menuKeys.append({m, key});
        return m;
    };

    QMenu *file = menu(nullptr, "File1", "File");
    file->addAction(m_newProjectAction);
    file->addAction(m_openAction);
    QMenu *reopen = menu(file, "itmReopen", "Reopen");
    for (QAction *item : m_recentProjectActions)
        reopen->addAction(item);
    reopen->addSeparator();
    reopen->addAction(m_clearRecentAction);
    file->addSeparator();
    file->addAction(m_saveAction);
    file->addAction(m_saveAsAction);
    file->addAction(m_closeAction);
    file->addSeparator();
    file->addAction(m_deleteProjectAction);
    file->addSeparator();
    file->addAction(m_reportAction);
    file->addAction(m_exportCsvAction);
    file->addAction(m_chartAction);
    file->addAction(m_statisticsAction);
    file->addSeparator();
    file->addAction(m_exitAction);

    QMenu *device = menu(nullptr, "Device1", "Device");
    device->addAction(m_readArchiveAction);
    device->addAction(m_screenAction);
    device->addSeparator();
    device->addAction(m_coefEditorAction);
    device->addAction(m_namesEditorAction);
    m_eepromSeparator = device->addSeparator();
    device->addAction(m_eepromDumpAction);
    m_eepromSeparator->setVisible(false);
    m_eepromDumpAction->setVisible(false);

    QMenu *edit = menu(nullptr, "Edit1", "Edit");
    edit->addAction(m_undoAction);
    edit->addAction(m_redoAction);
    edit->addSeparator();
    m_tableMenu = new QMenu(this);
    m_tableMenu->setObjectName(QStringLiteral("PopupMenu1"));
    connect(m_tableMenu, &QMenu::aboutToShow, this, &MainWindow::prepareContextMenu);
    for (QMenu *m : {edit, m_tableMenu}) {
        m->addAction(m_copyTableAction);
        m->addAction(m_copySelectionAction);
        m->addSeparator();
        m->addAction(m_sortUpAction);
        m->addAction(m_sortDownAction);
        m->addSeparator();
        m->addAction(m_sortBlockUpAction);
        m->addAction(m_sortBlockDownAction);
        m->addSeparator();
        m->addAction(m_deleteRowsAction);
    }

    QMenu *param = menu(nullptr, "Param1", "Param");
    QMenu *report = menu(param, "itmRepParam", "RepParam");
    report->addAction(m_reportProjectCommentAction);
    report->addAction(m_reportCommentsAction);
    report->addAction(m_reportAutoWidthAction);
    param->addSeparator();
    m_menuLanguage = menu(param, "itmLanguage", "Language");
    m_menuLanguage->addAction(m_russianAction);
    m_menuLanguage->addAction(m_englishAction);

    QMenu *help = menu(nullptr, "Help1", "Help");
    help->addAction(m_helpAction);
    help->addSeparator();
    help->addAction(m_aboutAction);
}

void MainWindow::createToolbar()
{
    m_toolbarPanel = new QFrame(centralWidget());
    m_toolbarPanel->setObjectName(QStringLiteral("PanelButtonMenu"));
    m_toolbarPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_toolbarPanel->setFixedHeight(33);
    auto *row = new QHBoxLayout(m_toolbarPanel);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(1);
    const auto separator = [&] {
        auto *line = new QFrame(m_toolbarPanel);
        line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        line->setFixedSize(2, 22);
        row->addSpacing(3);
        row->addWidget(line);
        row->addSpacing(3);
    };
    const auto button = [&](QAction *action) {
        auto *b = new QToolButton(m_toolbarPanel);
        b->setDefaultAction(action);
        b->setAutoRaise(true);
        b->setFixedSize(23, 22);
        b->setIconSize(QSize(16, 16));
        row->addWidget(b);
    };
    for (QAction *a : {m_newProjectAction, m_openAction, m_saveAction, m_closeAction})
        button(a);
    separator();
    button(m_undoAction);
    button(m_redoAction);
    separator();
    button(m_readArchiveAction);
    button(m_screenAction);
    separator();
    button(m_reportAction);
    button(m_exportCsvAction);
    button(m_chartAction);
    button(m_statisticsAction);
    separator();
    button(m_helpAction);
    separator();
    row->addStretch();
}
