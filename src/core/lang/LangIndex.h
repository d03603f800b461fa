#pragma once

#include <QtGlobal>

// The interface language of the process: 0 Russian, 1 English. The window thread sets it; the
// device worker reads it when it composes texts, so it is kept atomically.
enum : quint8 { LangRussian = 0, LangEnglish = 1 };

quint8 langIndex();
void setLangIndex(quint8 index);
