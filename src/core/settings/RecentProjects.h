#pragma once

#include <QString>
#include <QStringList>

class Settings;
class TextCatalogue;

// The eight items of the Reopen submenu and the clear command, as the list logic drives them.
class RecentProjectsView
{
public:
    virtual ~RecentProjectsView() = default;
    // Item k (0-7) shows `path`; an item is visible exactly while it has a path.
    virtual void setProjectItem(int k, const QString &path) = 0;
    virtual void setClearEnabled(bool enabled) = 0;
    // The folder offered by the project dialogs follows the most recently used project.
    virtual void setProjectsFolder(const QString &folder) = 0;
    virtual void setStatusBarGeneral(const QString &text) = 0;
};

// The recent projects: up to eight paths, newest first, mirrored in the settings entries
// ProjectFile1 to ProjectFile8 of section "Projects" after every change.
class RecentProjects
{
public:
    static constexpr int Items = 8;

    RecentProjects(Settings &settings, RecentProjectsView &view, const TextCatalogue &texts);

    // Loads the list at start-up; gaps in the settings close up.
    void fillLastOpened();
    // Moves `path` to the top (a project was created, opened or reopened).
    void newLastOpened(const QString &path);
    // Drops `path` (its project was deleted).
    void delLastOpened(const QString &path);
    void clearRecentProjects();

    QString path(int k) const { return m_items.value(k); }
    const QStringList &items() const { return m_items; }

private:
    int find(const QString &path) const;
    void show(int k);
    void write();

    Settings &m_settings;
    RecentProjectsView &m_view;
    const TextCatalogue &m_texts;
    QStringList m_items;
};

// A menu caption back to its path: the menu doubles "&" to show it, so "&&" is one "&" and a lone
// "&" is an accelerator mark.
QString captionToPath(const QString &caption);
// The caption that shows a path as it is.
QString pathToCaption(const QString &path);
