#pragma once

#include <QList>

#include <functional>
#include <utility>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QString;
class QWidget;

// The main window's command table: its actions with their object names, shortcuts, pictures and
// caption keys, the menus, the tables' context menu and the toolbar. The window wires the actions to
// its handlers; the actions are children of the window, so they are found by object name.
class MainActions
{
public:
    explicit MainActions(QWidget *window);

    // The menus into the window's menu bar.
    void fillMenuBar(QMenuBar *bar);
    // The toolbar panel "PanelButtonMenu", a row of flat buttons of the toolbar's actions.
    QFrame *makeToolbar(QWidget *parent);
    // "PopupMenu1": the context menu of both tables.
    QMenu *tableMenu() const { return m_tableMenu; }
    // The keys of the row commands that act only where a table has the focus: copy and delete.
    void addTableKeys(QWidget *table);

    // Captions and hints from the language texts of their keys; the analysis commands have their own.
    void setCaptions(const std::function<QString(const QString &key)> &text, quint8 lang);
    void setEepromVisible(bool visible);
    // The language menu shows the flag of the language chosen.
    void showLanguage(bool russian);
    // The commands that change the project: they wait while the archive read runs.
    QList<QAction *> projectChanging() const;

    QAction *m_newProjectAction, *m_openAction, *m_clearRecentAction, *m_saveAction, *m_saveAsAction,
        *m_closeAction, *m_deleteProjectAction, *m_reportAction, *m_exitAction;
    QAction *m_readArchiveAction, *m_screenAction, *m_coefEditorAction, *m_namesEditorAction,
        *m_eepromDumpAction;
    QAction *m_undoAction, *m_redoAction, *m_copyTableAction, *m_copySelectionAction, *m_sortUpAction,
        *m_sortDownAction, *m_sortBlockUpAction, *m_sortBlockDownAction, *m_deleteRowsAction;
    QAction *m_reportProjectCommentAction, *m_reportCommentsAction, *m_reportAutoWidthAction;
    QAction *m_readOnPlugAction;
    QAction *m_exportCsvAction, *m_chartAction, *m_statisticsAction;
    QAction *m_russianAction, *m_englishAction;
    QAction *m_helpAction, *m_aboutAction;
    QAction *m_recentProjectActions[8];

private:
    struct CaptionKeys
    {
        QAction *action;
        const char *caption;
        const char *hint; // null: the hint is left alone
    };

    QWidget *m_window;
    QMenu *m_tableMenu = nullptr;
    QMenu *m_menuLanguage = nullptr;
    QAction *m_eepromSeparator = nullptr;
    QList<CaptionKeys> m_actionKeys;
    QList<std::pair<QMenu *, const char *>> m_menuKeys;
};
