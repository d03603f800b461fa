#pragma once

#include "core/lang/TextPair.h"

// hygo-cli's own texts: usage errors that depend on what was given, and failures of its commands.
namespace CliTexts {

inline constexpr TextPair RepeatedOption{"параметр --%1 задан больше одного раза",
                                         "--%1 is given more than once"};
inline constexpr TextPair EmptyFileName{"пустое имя файла", "the file name is empty"};
inline constexpr TextPair UndecodableName{
    "имя файла «%1» не в кодировке UTF-8, а другого файла взять нельзя",
    "the file name '%1' is not UTF-8, and no other file may stand for it"};
inline constexpr TextPair ColumnOutOfRange{"--column: в этой таблице столбцы от 0 до %1, столбца %2 нет",
                                           "--column wants a column from 0 to %1 of this table, not %2"};
inline constexpr TextPair RowsPastTable{"--rows: строк %1-%2 нет в таблице, в ней строк: %3",
                                        "--rows: rows %1-%2 are not in the table, which has %3"};
inline constexpr TextPair Interrupted{"Прервано сигналом %1", "Interrupted by %1"};
// A writer finds the project locked by another writer (%2, as ProjectLock::holder says it).
inline constexpr TextPair LockHeld{
    "Проект %1 сейчас изменяет %2; повторите позже или задайте --wait-lock СЕКУНДЫ",
    "%1 is being changed by %2; try again later or give --wait-lock SECONDS"};
inline constexpr TextPair LockWaiting{"Проект %1 сейчас изменяет %2; ожидание не дольше %3 с",
                                      "%1 is being changed by %2; waiting for at most %3 s"};

// hygo-cli watch, on standard error while it waits.
inline constexpr TextPair WaitingForMeter{"Ожидание подключения прибора",
                                          "Waiting for the meter to be plugged in"};

} // namespace CliTexts
