#pragma once

#include <QtGlobal>

// The interface languages, as TextCatalogue::language() gives them: 0 Russian, 1 English.
enum : quint8 { LangRussian = 0, LangEnglish = 1 };
