#pragma once

#include <QString>

// The language files Language/Russian.ini and Language/English.ini: one section "Messages" with the
// texts of the built-in table, which the user may edit. They are UTF-8; a line break inside a text
// is stored as "\n" (a backslash as "\\") and surrounding blanks are kept by quoting the value.

// The language file of the current language; empty until a language has been applied.
QString langFilePath();
void setLangFilePath(const QString &path);

// The language file of `lang` (LangRussian or LangEnglish) under a program folder.
QString langFileFor(const QString &programFolder, quint8 lang);

// Rewrites every built-in key in both files of `languageFolder` (created when missing); entries the
// table does not hold are kept. False when a file could not be written.
bool createLangFiles(const QString &languageFolder);

// The text of `key` in the current language file, read afresh on every call. A key that is missing
// or empty regenerates both files from the built-in table and is read again; a key that the table
// does not hold stays empty.
QString getLangMessage(const QString &key);

// The stored form of a text and back.
QByteArray encodeLangText(const QString &text);
QString decodeLangText(const QByteArray &stored);
