/*
 * Keeps a fixed-length list of project paths in step with the menu, through the view, and with the
 * settings file. Adding or removing a path looks it up with find(), shifts the items in memory,
 * calls show() for the slots it touched and then stores the whole list with write().
 * fillLastOpened() has to run before these, since write() would otherwise replace the stored
 * entries with the still empty list.
 */
#include "core/settings/RecentProjects.h"
#include "core/lang/TextCatalogue.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr char Section[] = "Projects";
const TextPair ListCleared{"Список открытых проектов очищен", "List of open projects cleared"};

QByteArray entryKey(int k)
{
    return "ProjectFile" + QByteArray::number(k + 1);
}

} // namespace

RecentProjects::RecentProjects(Settings &settings, RecentProjectsView &view, const TextCatalogue &texts)
    : m_settings(settings)
    , m_view(view)
    , m_texts(texts)
{
    // The list has its full length from the start, so the methods can index any slot; an empty
    // string marks a free one.
    for (int k = 0; k < Items; ++k)
        m_items.append(QString());
}

void RecentProjects::fillLastOpened()
{
    QStringList kept;
    for (int k = 0; k < Items; ++k) {
        const QString value = m_settings.readString(Section, entryKey(k));
        if (!value.isEmpty())
            kept.append(value);
    }
    for (int k = 0; k < Items; ++k) {
        // value() gives an empty string past the end of `kept`, which blanks the remaining slots.
        // Entries 1 and 3 alone land in items 0 and 1; the file keeps its gap until the next
        // write.
        m_items[k] = kept.value(k);
        show(k);
    }
    m_view.setClearEnabled(!m_items[0].isEmpty());
}

int RecentProjects::find(const QString &path) const
{
    // The last occurrence counts, as in a settings file written by hand with duplicates.
    for (int k = Items - 1; k >= 0; --k) {
        if (m_items[k] == path)
            return k;
    }
    return -1;
}

void RecentProjects::newLastOpened(const QString &path)
{
    const int k = find(path);
    if (k != 0) {
        // A new path shifts the whole list and pushes out the last item. A known one shifts only
        // the items before it, over its old slot: with A, B, C, reopening C (k = 2) gives C, A, B.
        for (int i = (k < 0 ? Items - 1 : k); i > 0; --i) {
            m_items[i] = m_items[i - 1];
            show(i);
        }
        m_items[0] = path;
    }
    show(0);
    write();

    const QString folder = QFileInfo(path).absolutePath() + QDir::separator();
    m_view.setProjectsFolder(folder);
    if (QFileInfo(folder).isDir())
        m_settings.writeString(Section, "LastProjectDir", folder);
    m_view.setClearEnabled(true);
}

void RecentProjects::delLastOpened(const QString &path)
{
    const int k = find(path);
    if (k >= 0) {
        // Moving the later items up leaves no gap, so an empty first item means an empty list.
        for (int i = k; i < Items - 1; ++i) {
            m_items[i] = m_items[i + 1];
            show(i);
        }
        m_items[Items - 1].clear();
        show(Items - 1);
    }
    write();
    if (m_items[0].isEmpty())
        m_view.setClearEnabled(false);
}

void RecentProjects::clearRecentProjects()
{
    for (int k = 0; k < Items; ++k) {
        m_settings.writeString(Section, entryKey(k), QString());
        m_items[k].clear();
        show(k);
    }
    m_view.setClearEnabled(false);
    m_view.setStatusBarGeneral(m_texts.text(ListCleared));
}

void RecentProjects::show(int k)
{
    m_view.setProjectItem(k, m_items[k]);
}

void RecentProjects::write()
{
    for (int k = 0; k < Items; ++k)
        m_settings.writeString(Section, entryKey(k), m_items[k]);
}

QString captionToPath(const QString &caption)
{
    QString path;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The second "&" of a pair is consumed along with the first, so "R&&D &x" gives "R&D x".
        if (caption[i] != u'&')
            path += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == u'&')
            path += caption[++i];
    }
    return path;
}

QString pathToCaption(const QString &path)
{
    return QString(path).replace(u'&', QStringLiteral("&&"));
}
