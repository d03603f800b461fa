/*
 * Checks where the program keeps its files and where it finds its guide, using small folder trees
 * built under a temporary prefix. The deciding sign of an installation is a share/hygo folder
 * beside the folder that holds the executable.
 */
#include "core/app/ProgramFolder.h"
#include "core/lang/LangIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A folder tree under a temporary prefix, from paths relative to it; a path ending in '/' is a folder.
void makeTree(const QTemporaryDir &prefix, const QStringList &paths)
{
    // A failed assertion in this helper leaves the helper only; the calling test goes on and fails
    // at its own checks.
    for (const QString &path : paths) {
        const QString full = prefix.filePath(path);
        if (path.endsWith(u'/')) {
            ASSERT_TRUE(QDir().mkpath(full));
        } else {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
            QFile file(full);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
}

} // namespace

TEST(ProgramFolder, WritesBesideAPortableCopyButNeverInsideAnInstallation)
{
    // Test mode must be on before the location is asked for, so that the test uses Qt's separate
    // test folder and not the user's real data.
    QStandardPaths::setTestModeEnabled(true);
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    struct Case
    {
        QStringList tree;
        QString executableFolder;
        bool userFolder;
    };
    const Case cases[] = {
        {{"build/bin/"}, "build/bin", false},
        {{"portable/"}, "portable", false},
        {{"bin/"}, "bin", false},
        // Installed under a prefix: even root, who may write there, keeps its files per user.
        {{"usr/bin/", "usr/share/hygo/"}, "usr/bin", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.executableFolder.toStdString());
        QTemporaryDir prefix;
        makeTree(prefix, c.tree);
        const QString exe = prefix.filePath(c.executableFolder);
        // The folder goes in with a trailing slash and must come back without one, since the
        // expected path has none.
        EXPECT_EQ(chooseProgramFolder(exe + u'/'), c.userFolder ? QDir::cleanPath(userData) : exe);
        EXPECT_EQ(isInstalledLayout(exe), c.userFolder);
    }
    EXPECT_TRUE(QFileInfo(userData).isDir());
}

TEST(ProgramFolder, FindsTheGuideBesideTheProgramThenInTheInstalledDataFolder)
{
    struct Case
    {
        QStringList tree;
        quint8 lang;
        QString found; // relative to the prefix; empty: nowhere
    };
    // When both copies exist, the one beside the program wins. In the last case just the English
    // guide is installed and Russian is asked for: the search finds nothing and does not fall back
    // to the other language.
    const Case cases[] = {
        {{"bin/Help/en/index.html", "share/hygo/Help/en/index.html"}, LangEnglish, "bin/Help/en/index.html"},
        {{"bin/", "share/hygo/Help/ru/index.html"}, LangRussian, "share/hygo/Help/ru/index.html"},
        {{"bin/", "share/hygo/Help/en/index.html"}, LangRussian, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.found.toStdString());
        QTemporaryDir prefix;
        makeTree(prefix, c.tree);
        const QString found = findInstalledFile(prefix.filePath(QStringLiteral("bin")), guideFile(c.lang));
        // An empty relative path would turn into the prefix folder itself, so the not-found case
        // is compared with an empty string instead.
        EXPECT_EQ(found, c.found.isEmpty() ? QString() : prefix.filePath(c.found));
    }
}
