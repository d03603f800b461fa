#pragma once

#include "core/lang/LangIndex.h"

#include <QString>

// A built-in text in its Russian (element 0) and English (element 1) variants, as UTF-8 literals
// so that tables of pairs are constants with no start-up cost.
struct TextPair
{
    const char *ru;
    const char *en;

    // The variant of a language; TextCatalogue::text gives that of the interface language.
    QString operator[](quint8 lang) const { return QString::fromUtf8(lang == LangEnglish ? en : ru); }
};
