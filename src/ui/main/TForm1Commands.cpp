// The command table of the main window: actions with their shortcuts and caption keys, the menus,
// the table context menu and the toolbar.
#include "ui/main/TForm1.h"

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

namespace {

// The pictures of the two language items: the flags' colours in a small frame.
QIcon flagIcon(bool russian)
{
    // Both pictures are painted over white on 16 by 12 pixels, so white areas that are not drawn
    // again are simply left.
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    if (russian) {
        // Three bands of 4 rows: rows 0 to 3 stay white, 4 to 7 turn blue and 8 to 11 red.
        p.fillRect(0, 4, 16, 4, QColor(0x0039A6));
        p.fillRect(0, 8, 16, 4, QColor(0xD52B1E));
    } else {
        // Painted from back to front: blue field, white diagonals, white cross, red cross. A later
        // step covers the earlier ones, so the order cannot change.
        p.fillRect(0, 0, 16, 12, QColor(0x012169));
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(0, 0, 16, 12);
        p.drawLine(16, 0, 0, 12);
        p.fillRect(6, 0, 4, 12, Qt::white);
        p.fillRect(0, 4, 16, 4, Qt::white);
        // The red bar is 2 wide inside the white one of 4: columns 7 and 8 within 6 to 9, which
        // leaves a white edge of one pixel on both sides. The level bar does the same with rows 5
        // and 6 within 4 to 7.
        p.fillRect(7, 0, 2, 12, QColor(0xC8102E));
        p.fillRect(0, 5, 16, 2, QColor(0xC8102E));
    }
    p.setPen(QColor(0x7F7F7F));
    // An outline reaches one pixel beyond the width and height given, so 15 and 11 put it on the
    // last column and row of the 16 by 12 picture.
    p.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

// Creates the actions and wires them to their handlers. It must run before CreateMenus and
// CreateToolbar, which put these same objects into menus and buttons. No caption is set here: the
// text keys go into m_actionKeys beside their action, and a null hint key stands for an action
// without a hint.
void TForm1::CreateActions()
{
    const auto icon = [this](QStyle::StandardPixmap sp) { return style()->standardIcon(sp); };
    // The action is taken by reference, so the call fills the window's own member. The handler may
    // be a method or a lambda; with the window as context, the connection ends when the window
    // goes.
    const auto make = [this](QAction *&action, const char *name, const char *caption, const char *hint,
                             auto handler) {
        action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        m_actionKeys.append({action, caption, hint});
        connect(action, &QAction::triggered, this, handler);
    };

    make(ActionNewFile, "ActionNewFile", "NewProj", "NewProj", &TForm1::ActionNewFileExecute);
    make(ActionOpen, "ActionOpen", "Open", "Open", &TForm1::ActionOpenExecute);
    make(ActionHistoryClear, "ActionHistoryClear", "ClrLast", nullptr, &TForm1::ActionHistoryClearExecute);
    make(ActionSave, "ActionSave", "Save", "Save", &TForm1::ActionSaveExecute);
    make(ActionSaveAs, "ActionSaveAs", "SaveAs", nullptr, &TForm1::ActionSaveAsExecute);
    make(ActionClose, "ActionClose", "Close", "Close", &TForm1::ActionCloseExecute);
    make(ActionDeleteProject, "ActionDeleteProject", "DelProj", nullptr, &TForm1::ActionDeleteProjectExecute);
    make(ActionReport, "ActionReport", "Report", "Report", &TForm1::ActionReportExecute);
    make(ActionExit, "ActionExit", "Exit", "Exit", &TForm1::ActionExitExecute);
    make(ActionGaugeRead, "ActionGaugeRead", "GaugeRd", "GaugeRd", &TForm1::ActionGaugeReadExecute);
    make(ActionScreenshot, "ActionScreenshot", "Screenshot", "Screenshot", &TForm1::ActionScreenshotExecute);
    make(ActionMaterialCoefEdit, "ActionMaterialCoefEdit", "MaterialCoefEdit", nullptr,
         &TForm1::ActionMaterialCoefEditExecute);
    make(ActionMaterialNamesEdit, "ActionMaterialNamesEdit", "MaterialNamesEdit", nullptr,
         &TForm1::ActionMaterialNamesEditExecute);
    make(ActionEEPROMRead, "ActionEEPROMRead", "EEPROMRead", nullptr, &TForm1::ActionEEPROMReadExecute);
    make(ActionUndo, "ActionUndo", "Undo", "UndoHint", &TForm1::ActionUndoExecute);
    make(ActionRedo, "ActionRedo", "Redo", "RedoHint", &TForm1::ActionRedoExecute);
    make(ActionCopyAllW, "ActionCopyAllW", "CopyAll", nullptr, &TForm1::ActionCopyAllWExecute);
    make(ActionCopySelectW, "ActionCopySelectW", "CopySel", nullptr, &TForm1::ActionCopySelectWExecute);
    // The four sorts share one handler. The first flag marks a block sort and the second an upward
    // one, so ActionSortBlockDn passes true and false.
    make(ActionSortUp, "ActionSortUp", "SortUp", nullptr, [this] { ActionSortExecute(false, true); });
    make(ActionSortDn, "ActionSortDn", "SortDn", nullptr, [this] { ActionSortExecute(false, false); });
    make(ActionSortBlockUp, "ActionSortBlockUp", "SortBlUp", nullptr,
         [this] { ActionSortExecute(true, true); });
    make(ActionSortBlockDn, "ActionSortBlockDn", "SortBlDn", nullptr,
         [this] { ActionSortExecute(true, false); });
    make(ActionDeleteSelectW, "ActionDeleteSelectW", "DelLines", nullptr,
         &TForm1::ActionDeleteSelectWExecute);
    make(ActionLangRus, "ActionLangRus", "LangRus", nullptr, &TForm1::ActionLangRusExecute);
    make(ActionLangEng, "ActionLangEng", "LangEng", nullptr, &TForm1::ActionLangEngExecute);
    make(ActionHelpChm, "ActionHelpChm", "HelpChm", "HelpChm", &TForm1::ActionHelpChmExecute);
    make(ActionAbout, "ActionAbout", "About", nullptr, &TForm1::ActionAboutExecute);

    // Makes a checkable item that stores its own state under `key`. Only the pointer to the key is
    // captured, so the key must be a constant that outlives the item. triggered comes from the
    // user's choice and not from setChecked(), so setting the item from code writes nothing back.
    const auto option = [this](QAction *&item, const char *name, const char *caption, const char *key) {
        item = new QAction(this);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        m_actionKeys.append({item, caption, nullptr});
        // Written at once, so the choice survives a run that does not end in order.
        connect(item, &QAction::triggered, this,
                [this, key](bool on) { m_settings->WriteSwitch("Config", key, on); });
    };
    option(itmConfReportAddProjComment, "itmConfReportAddProjComment", "AddProjCmnt",
           KeyReportAddProjComment);
    option(itmConfReportAddComments, "itmConfReportAddComments", "AddCmnts", KeyReportAddComments);
    option(itmConfReportAutoWidth, "itmConfReportAutoWidth", "AutoWidth", KeyReportAutoWidth);

    // The slots for recent projects are made once and hidden, so an unused slot leaves no blank
    // line in the menu. Object names count from 1 while the index counts from 0: itmProject[0] is
    // named itmProject1, and a click on it passes 0.
    for (int i = 0; i < 8; ++i) {
        itmProject[i] = new QAction(this);
        itmProject[i]->setObjectName(QStringLiteral("itmProject%1").arg(i + 1));
        itmProject[i]->setVisible(false);
        connect(itmProject[i], &QAction::triggered, this, [this, i] { itmProjectClick(i); });
    }

    ActionNewFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ActionOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ActionSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Alt+R starts a read as well as the action's own Ctrl+R, wherever the focus is in the window.
    ActionGaugeRead->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::ALT | Qt::Key_R)});
    // Both start disabled, since a new window has no step to take back or repeat.
    ActionUndo->setEnabled(false);
    ActionRedo->setEnabled(false);

    // The ten actions given a standard icon here are the same ten that CreateToolbar turns into
    // buttons. A button without an icon would fall back to its text, which does not fit its 23
    // pixels.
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

    // An action group is exclusive by default, so checking one language unchecks the other. This
    // works only for checkable actions, and neither is checked yet at this point.
    auto *languages = new QActionGroup(this);
    ActionLangRus->setCheckable(true);
    ActionLangEng->setCheckable(true);
    ActionLangRus->setIcon(flagIcon(true));
    ActionLangEng->setIcon(flagIcon(false));
    languages->addAction(ActionLangRus);
    languages->addAction(ActionLangEng);
}

// Builds the menu bar and the table context menu from the actions, which CreateActions must have
// made first. The menus start with empty titles, and their text keys are collected in m_menuKeys.
void TForm1::CreateMenus()
{
    // A null parent puts the new menu on the menu bar; otherwise it becomes a submenu at the
    // current end of the parent, so the order of calls is the order on screen.
    const auto menu = [this](QMenu *parentMenu, const char *name, const char *key) {
        QMenu *m = parentMenu ? parentMenu->addMenu(QString()) : menuBar()->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        m_menuKeys.append({m, key});
        return m;
    };

    QMenu *file = menu(nullptr, "File1", "File");
    file->addAction(ActionNewFile);
    file->addAction(ActionOpen);
    // All eight project slots are added, the hidden ones too; a slot made visible later appears in
    // its place above the separator without rebuilding the menu.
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
    file->addSeparator();
    file->addAction(ActionExit);

    QMenu *device = menu(nullptr, "Device1", "Device");
    device->addAction(ActionGaugeRead);
    device->addAction(ActionScreenshot);
    device->addSeparator();
    device->addAction(ActionMaterialCoefEdit);
    device->addAction(ActionMaterialNamesEdit);
    // The separator is kept in a member because it belongs to ActionEEPROMRead: both are hidden
    // below and have to be shown together, or the menu would end in a bare line or lack the
    // division.
    m_eepromSeparator = device->addSeparator();
    device->addAction(ActionEEPROMRead);
    m_eepromSeparator->setVisible(false);
    ActionEEPROMRead->setVisible(false);

    QMenu *edit = menu(nullptr, "Edit1", "Edit");
    edit->addAction(ActionUndo);
    edit->addAction(ActionRedo);
    edit->addSeparator();
    // The context menu belongs to the window but hangs on no other menu. It has no title to
    // translate, so it is made without the helper and has no entry in m_menuKeys.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Both menus share the same action objects, so disabling a sort or changing its caption shows
    // in both at once. The Edit menu already has undo, redo and a separator above these entries.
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

    // The report switches and the language choice are submenus of this one, so each is made with
    // `param` as its parent.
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

// Builds the button row from the existing actions. The frame is a child of the central widget,
// which must therefore be set before; QMainWindow deletes a central widget that is replaced, and
// this row would go with it.
void TForm1::CreateToolbar()
{
    PanelButtonMenu = new QFrame(centralWidget());
    PanelButtonMenu->setObjectName(QStringLiteral("PanelButtonMenu"));
    PanelButtonMenu->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Buttons of 22 with margins of 4 above and below take 30 pixels, which leaves 3 for the
    // raised frame.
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
    // The default action gives the button its icon, tooltip and enabled state and keeps them in
    // step, so disabling ActionUndo greys its button too. A click triggers the action, and with it
    // the same handler as the menu entry.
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
    separator();
    button(ActionHelpChm);
    separator();
    // The stretch takes the spare width, so the buttons stay together on the left when the window
    // grows.
    row->addStretch();
}

// Handlers filled in by the project, table, device, material, report and About commands.
void TForm1::ActionReportExecute() {}
void TForm1::ActionScreenshotExecute() {}
void TForm1::ActionMaterialCoefEditExecute() {}
void TForm1::ActionMaterialNamesEditExecute() {}
void TForm1::ActionEEPROMReadExecute() {}
void TForm1::ActionUndoExecute() {}
void TForm1::ActionRedoExecute() {}
void TForm1::ActionCopyAllWExecute() {}
void TForm1::ActionCopySelectWExecute() {}
void TForm1::ActionSortExecute(bool, bool) {}
void TForm1::ActionDeleteSelectWExecute() {}
void TForm1::ActionAboutExecute() {}
