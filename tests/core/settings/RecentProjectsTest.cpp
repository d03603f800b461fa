/*
 * Drives the list of recent projects and compares its two results after a change: the menu,
 * recorded by MenuView, and the numbered ProjectFile entries in the INI file. The newest project
 * comes first, and a path already listed is moved, not repeated. expectList wants menu and file to
 * agree, so an operation that updates only one of them fails; the one exception tested is loading,
 * which closes gaps in the menu alone.
 */
#include "core/settings/RecentProjects.h"
#include "core/lang/TextCatalogue.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct MenuView : RecentProjectsView
{
    // Counted from 0, while the keys in the file count from 1: items[0] goes with ProjectFile1.
    QString items[RecentProjects::Items];
    bool clearEnabled = false;
    QString folder;
    QStringList statuses;

    void setProjectItem(int k, const QString &path) override { items[k] = path; }
    void setClearEnabled(bool on) override { clearEnabled = on; }
    void setProjectsFolder(const QString &f) override { folder = f; }
    void setStatusBarGeneral(const QString &text) override { statuses << text; }
};

struct RecentFixture : ::testing::Test
{
    QTemporaryDir tmp;
    Settings settings{tmp.filePath(QStringLiteral("Hygo.ini"))};
    MenuView view;
    TextCatalogue texts;
    // Declared last because it is built from the settings, view and texts above, and members are
    // constructed in the order of declaration.
    RecentProjects recent{settings, view, texts};

    QString p(int n) const { return tmp.filePath(QStringLiteral("p%1.hygo").arg(n)); }
    QStringList entries() const
    {
        QStringList out;
        for (int k = 1; k <= RecentProjects::Items; ++k)
            out << settings.readString("Projects", "ProjectFile" + QByteArray::number(k));
        return out;
    }
    QStringList shown() const { return QStringList(std::begin(view.items), std::end(view.items)); }
    // Settings and menu agree, paths fill items 1 to n, the clear command follows item 1.
    void expectList(const QStringList &paths)
    {
        // Padded with empty strings, so that places no longer used must be emptied in both menu
        // and file and cannot keep an old path.
        QStringList full = paths;
        while (full.size() < RecentProjects::Items)
            full << QString();
        EXPECT_EQ(shown(), full);
        EXPECT_EQ(entries(), full);
        EXPECT_EQ(view.clearEnabled, !paths.isEmpty());
    }
};

} // namespace

TEST_F(RecentFixture, MovesOnUseAndDelete)
{
    // Nine projects for eight places: the first one opened, p(1), drops off the end.
    for (int n = 1; n <= 9; ++n)
        recent.newLastOpened(p(n));
    expectList({p(9), p(8), p(7), p(6), p(5), p(4), p(3), p(2)});
    EXPECT_EQ(view.folder, tmp.path() + QDir::separator());
    EXPECT_EQ(settings.readString("Projects", "LastProjectDir"), tmp.path() + QDir::separator());

    // Only the four entries before it move down by one; p(4), p(3) and p(2) keep their places.
    recent.newLastOpened(p(5)); // position 5
    expectList({p(5), p(9), p(8), p(7), p(6), p(4), p(3), p(2)});
    recent.newLastOpened(p(5)); // already first
    expectList({p(5), p(9), p(8), p(7), p(6), p(4), p(3), p(2)});

    recent.delLastOpened(p(8)); // position 3
    expectList({p(5), p(9), p(7), p(6), p(4), p(3), p(2)});
    recent.delLastOpened(p(42)); // not listed
    expectList({p(5), p(9), p(7), p(6), p(4), p(3), p(2)});

    // Set before clearing, since the status text is compared in English.
    texts.setLanguage(LangEnglish);
    recent.clearRecentProjects();
    expectList({});
    EXPECT_EQ(view.statuses.value(0), QStringLiteral("List of open projects cleared"));
    // Loading again from the file shows that the list was cleared there too, not just in the menu.
    recent.fillLastOpened();
    expectList({});
}

TEST_F(RecentFixture, LoadingClosesGapsAndCaseMatters)
{
    settings.writeString("Projects", "ProjectFile2", QStringLiteral("/a/Site.hygo"));
    settings.writeString("Projects", "ProjectFile5", QStringLiteral("/a/site.hygo"));
    recent.fillLastOpened();
    EXPECT_EQ(shown().mid(0, 3), (QStringList{"/a/Site.hygo", "/a/site.hygo", ""}));
    EXPECT_TRUE(view.clearEnabled);
    // Until the next change the file keeps its gaps.
    EXPECT_EQ(entries().value(0), QString());

    recent.newLastOpened(QStringLiteral("/a/site.hygo"));
    expectList({"/a/site.hygo", "/a/Site.hygo"});
    // Differs from both entries in case only, so it must remove neither.
    recent.delLastOpened(QStringLiteral("/a/SITE.hygo"));
    expectList({"/a/site.hygo", "/a/Site.hygo"});
    recent.delLastOpened(QStringLiteral("/a/site.hygo"));
    recent.delLastOpened(QStringLiteral("/a/Site.hygo"));
    expectList({});
}

// A path with "&" is kept whole: the menu shows it doubled and its caption gives the path back.
TEST_F(RecentFixture, AmpersandInAPath)
{
    const QString path = tmp.filePath(QStringLiteral("R&D.hygo"));
    recent.newLastOpened(path);
    expectList({path});
    EXPECT_EQ(captionToPath(pathToCaption(path)), path);
    EXPECT_EQ(pathToCaption(QStringLiteral("R&D")), QStringLiteral("R&&D"));
    // A single "&" is dropped and a doubled one becomes one, so the mark before the 1 goes while
    // R&&D turns back into R&D.
    EXPECT_EQ(captionToPath(QStringLiteral("&1 /x/R&&D")), QStringLiteral("1 /x/R&D"));
}
