// The main window's command table: actions with their shortcuts and caption keys, the menus, the
// table context menu and the toolbar.
#include "ui/main/MainActions.h"

#include "core/device/PresenceTexts.h"
#include "ui/analysis/AnalysisTexts.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace {

// The pictures of the two language items: the flags' colours in a small frame.
QIcon flagIcon(bool russian)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    if (russian) {
        // The white fill is left showing as the top band, rows 0 to 3; these two calls add rows 4
        // to 7 and 8 to 11.
        p.fillRect(0, 4, 16, 4, QColor(0x0039A6));
        p.fillRect(0, 8, 16, 4, QColor(0xD52B1E));
    } else {
        p.fillRect(0, 0, 16, 12, QColor(0x012169));
        // The order of painting matters, as each layer covers the last: white diagonals, then a
        // white cross 4 pixels thick, then a red one 2 thick centred on it. Red columns 7 and 8
        // lie on white columns 6 to 9, which leaves a white edge of one pixel on each side.
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(0, 0, 16, 12);
        p.drawLine(16, 0, 0, 12);
        p.fillRect(6, 0, 4, 12, Qt::white);
        p.fillRect(0, 4, 16, 4, Qt::white);
        p.fillRect(7, 0, 2, 12, QColor(0xC8102E));
        p.fillRect(0, 5, 16, 2, QColor(0xC8102E));
    }
    p.setPen(QColor(0x7F7F7F));
    // A 1-pixel outline reaches one past the size given, so 15 by 11 frames the full 16x12
    // picture. The frame also keeps the white parts from melting into a light menu.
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
    // The axes are drawn before antialiasing is switched on, so they stay sharp; only the sloping
    // line is smoothed.
    p.drawLine(1, 1, 1, 14);
    p.drawLine(1, 14, 15, 14);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1F6FB2), 2));
    // y grows downwards, so the rise from 4 to 12 draws a falling line. The count passed to
    // drawPolyline must match the number of points.
    const QPoint points[] = {{3, 4}, {6, 6}, {9, 9}, {12, 10}, {14, 12}};
    p.drawPolyline(points, 5);
    return QIcon(pixmap);
}

} // namespace

// Creates each action without a text and sets its name, keys and picture. Captions come later from
// setCaptions, and places in the menus and the toolbar from fillMenuBar and makeToolbar.
MainActions::MainActions(QWidget *window)
    : m_window(window)
{
    const auto icon = [window](QStyle::StandardPixmap sp) { return window->style()->standardIcon(sp); };
    // Fills the member passed by reference and records its keys for setCaptions. Only the pointers
    // to the key strings are stored, so they must outlive this object, as string literals do. A
    // hint equal to the caption reuses the caption's text, and a null hint leaves the tooltip
    // alone.
    const auto make = [this](QAction *&action, const char *name, const char *caption, const char *hint) {
        action = new QAction(m_window);
        action->setObjectName(QString::fromLatin1(name));
        m_actionKeys.append({action, caption, hint});
    };

    make(m_newProjectAction, "ActionNewFile", "NewProj", "NewProj");
    make(m_openAction, "ActionOpen", "Open", "Open");
    make(m_clearRecentAction, "ActionHistoryClear", "ClrLast", nullptr);
    make(m_saveAction, "ActionSave", "Save", "Save");
    make(m_saveAsAction, "ActionSaveAs", "SaveAs", nullptr);
    make(m_closeAction, "ActionClose", "Close", "Close");
    make(m_deleteProjectAction, "ActionDeleteProject", "DelProj", nullptr);
    make(m_reportAction, "ActionReport", "Report", "Report");
    make(m_exitAction, "ActionExit", "Exit", "Exit");
    make(m_readArchiveAction, "ActionGaugeRead", "GaugeRd", "GaugeRd");
    make(m_screenAction, "ActionScreenshot", "Screenshot", "Screenshot");
    make(m_coefEditorAction, "ActionMaterialCoefEdit", "MaterialCoefEdit", nullptr);
    make(m_namesEditorAction, "ActionMaterialNamesEdit", "MaterialNamesEdit", nullptr);
    make(m_eepromDumpAction, "ActionEEPROMRead", "EEPROMRead", nullptr);
    make(m_undoAction, "ActionUndo", "Undo", "UndoHint");
    make(m_redoAction, "ActionRedo", "Redo", "RedoHint");
    make(m_copyTableAction, "ActionCopyAllW", "CopyAll", nullptr);
    make(m_copySelectionAction, "ActionCopySelectW", "CopySel", nullptr);
    make(m_sortUpAction, "ActionSortUp", "SortUp", nullptr);
    make(m_sortDownAction, "ActionSortDn", "SortDn", nullptr);
    make(m_sortBlockUpAction, "ActionSortBlockUp", "SortBlUp", nullptr);
    make(m_sortBlockDownAction, "ActionSortBlockDn", "SortBlDn", nullptr);
    make(m_deleteRowsAction, "ActionDeleteSelectW", "DelLines", nullptr);
    // Their captions are built-in texts, not keys of the language files (setCaptions).
    for (auto [action, name] :
         {std::pair{&m_exportCsvAction, "ActionExportCsv"}, std::pair{&m_chartAction, "ActionChart"},
          std::pair{&m_statisticsAction, "ActionStatistics"}}) {
        *action = new QAction(m_window);
        (*action)->setObjectName(QString::fromLatin1(name));
    }
    make(m_russianAction, "ActionLangRus", "LangRus", nullptr);
    make(m_englishAction, "ActionLangEng", "LangEng", nullptr);
    make(m_helpAction, "ActionHelpChm", "HelpChm", "HelpChm");
    make(m_aboutAction, "ActionAbout", "About", nullptr);

    make(m_reportProjectCommentAction, "itmConfReportAddProjComment", "AddProjCmnt", nullptr);
    make(m_reportCommentsAction, "itmConfReportAddComments", "AddCmnts", nullptr);
    make(m_reportAutoWidthAction, "itmConfReportAutoWidth", "AutoWidth", nullptr);
    // Made without `make` because its caption is a built-in text, which setCaptions sets
    // separately.
    m_readOnPlugAction = new QAction(m_window);
    m_readOnPlugAction->setObjectName(QStringLiteral("itmReadOnPlug"));
    for (QAction *option :
         {m_reportProjectCommentAction, m_reportCommentsAction, m_reportAutoWidthAction, m_readOnPlugAction})
        option->setCheckable(true);

    // Object names count from 1, so index 0 is itmProject1 and index 7 is itmProject8. The items
    // start hidden, and the Reopen menu shows none of them until they are made visible.
    for (int i = 0; i < 8; ++i) {
        m_recentProjectActions[i] = new QAction(m_window);
        m_recentProjectActions[i]->setObjectName(QStringLiteral("itmProject%1").arg(i + 1));
        m_recentProjectActions[i]->setVisible(false);
    }

    // The platform's keys, which the menus show beside the commands; a disabled command takes no key.
    const std::pair<QAction *, QKeySequence::StandardKey> standardKeys[] = {
        {m_newProjectAction, QKeySequence::New},     {m_openAction, QKeySequence::Open},
        {m_saveAction, QKeySequence::Save},          {m_reportAction, QKeySequence::Print},
        {m_undoAction, QKeySequence::Undo},          {m_redoAction, QKeySequence::Redo},
        {m_copySelectionAction, QKeySequence::Copy}, {m_helpAction, QKeySequence::HelpContents}};
    // A standard key can stand for several key combinations on a platform, and setShortcuts takes
    // them all.
    for (const auto &[action, key] : standardKeys)
        action->setShortcuts(key);
    // Only the Delete key itself deletes rows, not the other deleting keys of a platform (Ctrl+D).
    m_deleteRowsAction->setShortcut(QKeySequence::Delete);
    // Linux gets only Ctrl+Shift+Z from Qt; Ctrl+Y is what users of other desktops press.
    if (const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y); !m_redoAction->shortcuts().contains(ctrlY))
        m_redoAction->setShortcuts(m_redoAction->shortcuts() << ctrlY);
    // Copying and deleting rows act on the table that has the focus (addTableKeys), so that in a
    // comment box the same keys copy and delete text.
    m_copySelectionAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_deleteRowsAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // F1 opens the guide from every window of the program.
    m_helpAction->setShortcutContext(Qt::ApplicationShortcut);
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

    // An action group is exclusive by default, so checking one language unchecks the other;
    // showLanguage relies on this.
    auto *languages = new QActionGroup(m_window);
    m_russianAction->setCheckable(true);
    m_englishAction->setCheckable(true);
    m_russianAction->setIcon(flagIcon(true));
    m_englishAction->setIcon(flagIcon(false));
    languages->addAction(m_russianAction);
    languages->addAction(m_englishAction);
}

// Call this once, and before setCaptions, setEepromVisible, showLanguage or tableMenu: it creates
// the menus and the separator they use, whose pointers are null until then, and a second call
// would add everything again. The menus only refer to the actions, which stay children of the
// window.
void MainActions::fillMenuBar(QMenuBar *bar)
{
    // A null parentMenu puts the new menu on the bar itself, otherwise it becomes a submenu.
    // Titles stay empty until setCaptions finds the menu in m_menuKeys.
    const auto menu = [this, bar](QMenu *parentMenu, const char *name, const char *key) {
        QMenu *m = parentMenu ? parentMenu->addMenu(QString()) : bar->addMenu(QString());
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
    // The separator is kept in a member so that it can be hidden and shown together with the
    // command below it. Both start hidden.
    m_eepromSeparator = device->addSeparator();
    device->addAction(m_eepromDumpAction);
    m_eepromSeparator->setVisible(false);
    m_eepromDumpAction->setVisible(false);

    QMenu *edit = menu(nullptr, "Edit1", "Edit");
    edit->addAction(m_undoAction);
    edit->addAction(m_redoAction);
    edit->addSeparator();
    m_tableMenu = new QMenu(m_window);
    m_tableMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // The Edit menu and the tables' context menu hold the same action objects, so disabling or
    // renaming one shows in both. A command added in this loop appears in both menus; undo and
    // redo, added before it, are in Edit only.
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
    param->addAction(m_readOnPlugAction);
    param->addSeparator();
    // Kept in a member because showLanguage puts the chosen flag on this submenu.
    m_menuLanguage = menu(param, "itmLanguage", "Language");
    m_menuLanguage->addAction(m_russianAction);
    m_menuLanguage->addAction(m_englishAction);

    QMenu *help = menu(nullptr, "Help1", "Help");
    help->addAction(m_helpAction);
    help->addSeparator();
    help->addAction(m_aboutAction);
}

QFrame *MainActions::makeToolbar(QWidget *parent)
{
    // The panel belongs to `parent`, and its buttons and lines to the panel; nothing here is kept
    // in a member, so the caller places the returned panel.
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("PanelButtonMenu"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedHeight(33);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(1);
    const auto separator = [&] {
        auto *line = new QFrame(panel);
        line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        line->setFixedSize(2, 22);
        row->addSpacing(3);
        row->addWidget(line);
        row->addSpacing(3);
    };
    const auto button = [&](QAction *action) {
        auto *b = new QToolButton(panel);
        // With a default action the button takes its icon, tooltip and enabled state from the
        // action and follows later changes, so the toolbar needs no updating of its own.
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
    // The stretch takes up the spare width, which keeps the buttons together on the left.
    row->addStretch();
    return panel;
}

// Run this again after every change of language, since the texts are copied into the menus and
// actions. `text` turns a key into its caption, while `lang` directly indexes the built-in texts
// and so must be a code they have an entry for.
void MainActions::setCaptions(const std::function<QString(const QString &key)> &text, quint8 lang)
{
    for (const auto &[menu, key] : m_menuKeys)
        menu->setTitle(text(QString::fromLatin1(key)));
    for (const CaptionKeys &k : m_actionKeys) {
        const QString caption = text(QString::fromLatin1(k.caption));
        k.action->setText(caption);
        // For "Open" and "Open" the caption serves as the tooltip without a second lookup, while
        // "Undo" with "UndoHint" looks the hint up. With a null hint, as for "SaveAs", no tooltip
        // is set and Qt derives one from the action's text.
        if (k.hint)
            k.action->setToolTip(qstrcmp(k.hint, k.caption) == 0 ? caption
                                                                 : text(QString::fromLatin1(k.hint)));
    }
    // These three were made without keys, so the loop above does not reach them.
    for (auto [action, caption] : {std::pair{m_exportCsvAction, AnalysisTexts::ExportCsv},
                                   std::pair{m_chartAction, AnalysisTexts::Chart},
                                   std::pair{m_statisticsAction, AnalysisTexts::Statistics}}) {
        action->setText(caption[lang]);
        action->setToolTip(caption[lang]);
    }
    m_readOnPlugAction->setText(PresenceTexts::ReadOnPlug[lang]);
}

// An action with a widget-with-children shortcut answers only in the widgets it was added to, so
// each table must be passed here before Copy and Delete work in it.
void MainActions::addTableKeys(QWidget *table)
{
    table->addActions({m_copySelectionAction, m_deleteRowsAction});
}

// Both are switched together, so hiding the command leaves no stray line at the end of the Device
// menu.
void MainActions::setEepromVisible(bool visible)
{
    m_eepromDumpAction->setVisible(visible);
    m_eepromSeparator->setVisible(visible);
}

void MainActions::showLanguage(bool russian)
{
    QAction *chosen = russian ? m_russianAction : m_englishAction;
    // setChecked does not emit `triggered`, so a handler wired to that signal does not run when
    // the language is only being shown.
    chosen->setChecked(true);
    m_menuLanguage->setIcon(chosen->icon());
}

// The recent projects belong here because choosing one opens another project. Copying, the report,
// the CSV export, the chart, the statistics and the screen picture are left out, so a caller that
// disables this list does not touch them. A new command that alters or replaces the project has to
// be added by hand.
QList<QAction *> MainActions::projectChanging() const
{
    QList<QAction *> changing{
        m_readArchiveAction, m_newProjectAction,    m_openAction,          m_saveAction,      m_saveAsAction,
        m_closeAction,       m_deleteProjectAction, m_undoAction,          m_redoAction,      m_sortUpAction,
        m_sortDownAction,    m_sortBlockUpAction,   m_sortBlockDownAction, m_deleteRowsAction};
    for (QAction *item : m_recentProjectActions)
        changing << item;
    return changing;
}
