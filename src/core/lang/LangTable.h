#pragma once

#include <QString>

#include <span>

// One key of the language files with its built-in Russian and English texts (UTF-8).
struct LangEntry
{
    const char *key;
    const char *ru;
    const char *en;
};

// The built-in texts of the language files, in the order in which they are written.
std::span<const LangEntry> langTable();

// The built-in text of a key in a language; empty for a key the table does not hold.
QString langTableText(const QString &key, quint8 lang);
