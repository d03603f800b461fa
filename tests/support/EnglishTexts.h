#pragma once

#include "core/lang/TextCatalogue.h"

// The English interface texts of a test: a fixture's first member, so that it is in place before
// anything that takes it.
struct EnglishTexts
{
    TextCatalogue texts{LangEnglish};
};
