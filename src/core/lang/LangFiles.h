#pragma once

#include <QString>

// The language files Language/Russian.ini and Language/English.ini: one section "Messages" with the
// texts of the built-in table, which the user may edit. They are UTF-8; a line break inside a text
// is stored as "\n" (a backslash as "\\") and surrounding blanks are kept by quoting the value.

// The one section of a language file.
inline constexpr char LangSection[] = "Messages";

// The language file of `lang` (LangRussian or LangEnglish) under a program folder.
QString langFileFor(const QString &programFolder, quint8 lang);

// Rewrites every built-in key in both files of `languageFolder` (created when missing); entries the
// table does not hold are kept. False when a file could not be written.
bool createLangFiles(const QString &languageFolder);

// The stored form of a text and back.
QByteArray encodeLangText(const QString &text);
QString decodeLangText(const QByteArray &stored);
