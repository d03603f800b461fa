#pragma once

#include <QString>

// The name a project is shown by: the file name of its path with the first ".hygo" (exact case)
// removed; empty when no project is open.
QString projectDisplayName(const QString &projectFile);

// The window title: `title` alone with no project, else `title` - name, then `readOnlyMark` (empty
// for a project the window may write) and " *" while modified.
QString applicationTitle(const QString &title, const QString &projectFile, bool modified,
                         const QString &readOnlyMark = {});
