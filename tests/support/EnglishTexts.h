#pragma once

#include "core/lang/LangIndex.h"

// The English interface for as long as it lives, then the language of before. As a fixture's first
// member it is in place before anything reads a text.
struct EnglishTexts
{
    quint8 saved = langIndex();
    EnglishTexts() { setLangIndex(LangEnglish); }
    ~EnglishTexts() { setLangIndex(saved); }
    EnglishTexts(const EnglishTexts &) = delete;
    EnglishTexts &operator=(const EnglishTexts &) = delete;
};
