/*
 * Holds the process-wide language index in an atomic; setting anything but LangEnglish stores
 * LangRussian.
 */
#include "core/lang/LangIndex.h"

#include <atomic>

namespace {
std::atomic<quint8> g_langIndex{LangRussian};
}

quint8 langIndex()
{
    return g_langIndex.load(std::memory_order_relaxed);
}

void setLangIndex(quint8 index)
{
    g_langIndex.store(index == LangEnglish ? LangEnglish : LangRussian, std::memory_order_relaxed);
}
