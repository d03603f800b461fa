#pragma once

#include <QString>
#include <QtGlobal>

// The program folder, where the program keeps everything it writes (settings, language files, the
// USB log, the screen image, the EEPROM dump, the default project folder): the folder of the
// executable when it is writable (a portable copy or a build tree); otherwise, and always for an
// installed program (bin/ beside share/hygo/, even when root may write there), the per-user data
// folder, created when missing.
QString chooseProgramFolder(const QString &executableFolder);

// True when the executable sits in the bin/ folder of an installation under some prefix, whose
// read-only files are in ../share/hygo.
bool isInstalledLayout(const QString &executableFolder);

// A read-only resource installed with the program (for example "Help/index.html"): beside the
// executable first, then in the installed data folders. Empty when it is nowhere.
QString findInstalledFile(const QString &executableFolder, const QString &relativePath);

// The user guide's first page in a language (LangRussian or LangEnglish), relative to the installed
// data folder.
QString guideFile(quint8 lang);
