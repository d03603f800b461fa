// The command table of the main window: actions with their shortcuts and caption keys, the menus,
// the table context menu and the toolbar.
#include "ui/main/MainWindow.h"

#include "core/app/MainSettings.h"
#include "core/app/Settings.h"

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

void MainWindow::CreateActions()
{
    const auto icon = [this](QStyle::StandardPixmap sp) { return style()->standardIcon(sp); };
    const auto make = [this](QAction *&action, const char *name, const char *caption, const char *hint,
                             auto handler) {
        action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        m_actionKeys.append({action, caption, hint});
        connect(action, &QAction::triggered, this, handler);
    };

    make(ActionNewFile, "ActionNewFile", "NewProj", "NewProj", &MainWindow::newProject);
    make(ActionOpen, "ActionOpen", "Open", "Open", &MainWindow::chooseAndOpenProject);
    make(ActionHistoryClear, "ActionHistoryClear", "ClrLast", nullptr, &MainWindow::clearRecentProjects);
    make(ActionSave, "ActionSave", "Save", "Save", &MainWindow::saveCurrentProject);
    make(ActionSaveAs, "ActionSaveAs", "SaveAs", nullptr, &MainWindow::saveProjectAs);
    make(ActionClose, "ActionClose", "Close", "Close", &MainWindow::closeCurrentProject);
    make(ActionDeleteProject, "ActionDeleteProject", "DelProj", nullptr, &MainWindow::deleteCurrentProject);
    make(ActionReport, "ActionReport", "Report", "Report", &MainWindow::ActionReportExecute);
    make(ActionExit, "ActionExit", "Exit", "Exit", &MainWindow::ActionExitExecute);
    make(ActionGaugeRead, "ActionGaugeRead", "GaugeRd", "GaugeRd", &MainWindow::readArchive);
    make(ActionScreenshot, "ActionScreenshot", "Screenshot", "Screenshot",
         &MainWindow::ActionScreenshotExecute);
    make(ActionMaterialCoefEdit, "ActionMaterialCoefEdit", "MaterialCoefEdit", nullptr,
         &MainWindow::ActionMaterialCoefEditExecute);
    make(ActionMaterialNamesEdit, "ActionMaterialNamesEdit", "MaterialNamesEdit", nullptr,
         &MainWindow::ActionMaterialNamesEditExecute);
    make(ActionEEPROMRead, "ActionEEPROMRead", "EEPROMRead", nullptr, &MainWindow::ActionEEPROMReadExecute);
    make(ActionUndo, "ActionUndo", "Undo", "UndoHint", &MainWindow::undo);
    make(ActionRedo, "ActionRedo", "Redo", "RedoHint", &MainWindow::redo);
    make(ActionCopyAllW, "ActionCopyAllW", "CopyAll", nullptr, &MainWindow::copyTable);
    make(ActionCopySelectW, "ActionCopySelectW", "CopySel", nullptr, &MainWindow::copySelection);
    make(ActionSortUp, "ActionSortUp", "SortUp", nullptr, [this] { sortRows(false, true); });
    make(ActionSortDn, "ActionSortDn", "SortDn", nullptr, [this] { sortRows(false, false); });
    make(ActionSortBlockUp, "ActionSortBlockUp", "SortBlUp", nullptr, [this] { sortRows(true, true); });
    make(ActionSortBlockDn, "ActionSortBlockDn", "SortBlDn", nullptr, [this] { sortRows(true, false); });
    make(ActionDeleteSelectW, "ActionDeleteSelectW", "DelLines", nullptr, &MainWindow::deleteSelectedRows);
    // Their captions are built-in texts, not keys of the language files (FillAnalysisCaptions).
    for (auto [action, name, handler] :
         {std::tuple{&ActionExportCsv, "ActionExportCsv", &MainWindow::ActionExportCsvExecute},
          std::tuple{&ActionChart, "ActionChart", &MainWindow::ActionChartExecute},
          std::tuple{&ActionStatistics, "ActionStatistics", &MainWindow::ActionStatisticsExecute}}) {
        *action = new QAction(this);
        (*action)->setObjectName(QString::fromLatin1(name));
        connect(*action, &QAction::triggered, this, handler);
    }
    make(ActionLangRus, "ActionLangRus", "LangRus", nullptr, &MainWindow::ActionLangRusExecute);
    make(ActionLangEng, "ActionLangEng", "LangEng", nullptr, &MainWindow::ActionLangEngExecute);
    make(ActionHelpChm, "ActionHelpChm", "HelpChm", "HelpChm", &MainWindow::ActionHelpChmExecute);
    make(ActionAbout, "ActionAbout", "About", nullptr, &MainWindow::ActionAboutExecute);

    const auto option = [this](QAction *&item, const char *name, const char *caption, const char *key) {
        item = new QAction(this);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        m_actionKeys.append({item, caption, nullptr});
        // Written at once, so the choice survives a run that does not end in order.
        connect(item, &QAction::triggered, this,
                [this, key](bool on) { m_settings->writeSwitch("Config", key, on); });
    };
    option(itmConfReportAddProjComment, "itmConfReportAddProjComment", "AddProjCmnt",
           KeyReportAddProjComment);
    option(itmConfReportAddComments, "itmConfReportAddComments", "AddCmnts", KeyReportAddComments);
    option(itmConfReportAutoWidth, "itmConfReportAutoWidth", "AutoWidth", KeyReportAutoWidth);

    for (int i = 0; i < 8; ++i) {
        itmProject[i] = new QAction(this);
        itmProject[i]->setObjectName(QStringLiteral("itmProject%1").arg(i + 1));
        itmProject[i]->setVisible(false);
        connect(itmProject[i], &QAction::triggered, this, [this, i] { openRecentProject(i); });
    }

    ActionNewFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ActionOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ActionSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Alt+R starts a read as well as the action's own Ctrl+R, wherever the focus is in the window.
    ActionGaugeRead->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::ALT | Qt::Key_R)});
    ActionUndo->setEnabled(false);
    ActionRedo->setEnabled(false);

    ActionNewFile->setIcon(icon(QStyle::SP_FileIcon));
    ActionOpen->setIcon(icon(QStyle::SP_DialogOpenButton));
    ActionSave->setIcon(icon(QStyle::SP_DialogSaveButton));
    ActionClose->setIcon(icon(QStyle::SP_DialogCloseButton));
    ActionUndo->setIcon(icon(QStyle::SP_ArrowBack));
    ActionRedo->setIcon(icon(QStyle::SP_ArrowForward));
    ActionGaugeRead->setIcon(icon(QStyle::SP_ArrowDown));
    ActionScreenshot->setIcon(icon(QStyle::SP_DesktopIcon));
    ActionReport->setIcon(icon(QStyle::SP_FileDialogDetailedView));
    ActionHelpChm->setIcon(icon(QStyle::SP_DialogHelpButton));
    ActionExportCsv->setIcon(icon(QStyle::SP_FileDialogListView));
    ActionChart->setIcon(chartIcon());
    ActionStatistics->setIcon(icon(QStyle::SP_FileDialogInfoView));

    auto *languages = new QActionGroup(this);
    ActionLangRus->setCheckable(true);
    ActionLangEng->setCheckable(true);
    ActionLangRus->setIcon(flagIcon(true));
    ActionLangEng->setIcon(flagIcon(false));
    languages->addAction(ActionLangRus);
    languages->addAction(ActionLangEng);
}

void MainWindow::CreateMenus()
{
    const auto menu = [this](QMenu *parentMenu, const char *name, const char *key) {
        QMenu *m = parentMenu ? parentMenu->addMenu(QString()) : menuBar()->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        m_menuKeys.append({m, key});
        return m;
    };

    QMenu *file = menu(nullptr, "File1", "File");
    file->addAction(ActionNewFile);
    file->addAction(ActionOpen);
    QMenu *reopen = menu(file, "itmReopen", "Reopen");
    for (QAction *item : itmProject)
        reopen->addAction(item);
    reopen->addSeparator();
    reopen->addAction(ActionHistoryClear);
    file->addSeparator();
    file->addAction(ActionSave);
    file->addAction(ActionSaveAs);
    file->addAction(ActionClose);
    file->addSeparator();
    file->addAction(ActionDeleteProject);
    file->addSeparator();
    file->addAction(ActionReport);
    file->addAction(ActionExportCsv);
    file->addAction(ActionChart);
    file->addAction(ActionStatistics);
    file->addSeparator();
    file->addAction(ActionExit);

    QMenu *device = menu(nullptr, "Device1", "Device");
    device->addAction(ActionGaugeRead);
    device->addAction(ActionScreenshot);
    device->addSeparator();
    device->addAction(ActionMaterialCoefEdit);
    device->addAction(ActionMaterialNamesEdit);
    m_eepromSeparator = device->addSeparator();
    device->addAction(ActionEEPROMRead);
    m_eepromSeparator->setVisible(false);
    ActionEEPROMRead->setVisible(false);

    QMenu *edit = menu(nullptr, "Edit1", "Edit");
    edit->addAction(ActionUndo);
    edit->addAction(ActionRedo);
    edit->addSeparator();
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1, &QMenu::aboutToShow, this, &MainWindow::prepareContextMenu);
    for (QMenu *m : {edit, PopupMenu1}) {
        m->addAction(ActionCopyAllW);
        m->addAction(ActionCopySelectW);
        m->addSeparator();
        m->addAction(ActionSortUp);
        m->addAction(ActionSortDn);
        m->addSeparator();
        m->addAction(ActionSortBlockUp);
        m->addAction(ActionSortBlockDn);
        m->addSeparator();
        m->addAction(ActionDeleteSelectW);
    }

    QMenu *param = menu(nullptr, "Param1", "Param");
    QMenu *report = menu(param, "itmRepParam", "RepParam");
    report->addAction(itmConfReportAddProjComment);
    report->addAction(itmConfReportAddComments);
    report->addAction(itmConfReportAutoWidth);
    param->addSeparator();
    m_menuLanguage = menu(param, "itmLanguage", "Language");
    m_menuLanguage->addAction(ActionLangRus);
    m_menuLanguage->addAction(ActionLangEng);

    QMenu *help = menu(nullptr, "Help1", "Help");
    help->addAction(ActionHelpChm);
    help->addSeparator();
    help->addAction(ActionAbout);
}

void MainWindow::CreateToolbar()
{
    PanelButtonMenu = new QFrame(centralWidget());
    PanelButtonMenu->setObjectName(QStringLiteral("PanelButtonMenu"));
    PanelButtonMenu->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelButtonMenu->setFixedHeight(33);
    auto *row = new QHBoxLayout(PanelButtonMenu);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(1);
    const auto separator = [&] {
        auto *line = new QFrame(PanelButtonMenu);
        line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        line->setFixedSize(2, 22);
        row->addSpacing(3);
        row->addWidget(line);
        row->addSpacing(3);
    };
    const auto button = [&](QAction *action) {
        auto *b = new QToolButton(PanelButtonMenu);
        b->setDefaultAction(action);
        b->setAutoRaise(true);
        b->setFixedSize(23, 22);
        b->setIconSize(QSize(16, 16));
        row->addWidget(b);
    };
    for (QAction *a : {ActionNewFile, ActionOpen, ActionSave, ActionClose})
        button(a);
    separator();
    button(ActionUndo);
    button(ActionRedo);
    separator();
    button(ActionGaugeRead);
    button(ActionScreenshot);
    separator();
    button(ActionReport);
    button(ActionExportCsv);
    button(ActionChart);
    button(ActionStatistics);
    separator();
    button(ActionHelpChm);
    separator();
    row->addStretch();
}
