#pragma once

#include <QString>

// The extension of project files, with and without its dot.
inline constexpr char ProjectSuffix[] = "hygo";
inline constexpr char ProjectExtension[] = ".hygo";

// A project path as the user typed it in a file dialog: with ".hygo" added when the file name has no
// extension and does not exist as it is, so that a project saved without an extension still opens
// (the rule of Qt's file dialog for its default suffix).
QString typedProjectPath(const QString &path);
