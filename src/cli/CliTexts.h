/*
 * Holds the command-line messages as pairs, the Russian text first and the English second. The
 * markers %1, %2 and %3 are filled in by the caller, so both halves of a pair must use the same
 * markers with the same meaning. Being inline constexpr, the texts can be included from several
 * sources without a second definition.
 */
#pragma once

#include "core/lang/TextPair.h"

// hygo-cli's own texts: usage errors that depend on what was given, and failures of its commands.
namespace CliTexts {

// %1 is the option's name without its dashes, which the text adds itself.
inline constexpr TextPair RepeatedOption{"параметр --%1 задан больше одного раза",
                                         "--%1 is given more than once"};
// For a name that was given but is empty. The "no file" texts below are for one that was not
// given.
inline constexpr TextPair EmptyFileName{"пустое имя файла", "the file name is empty"};
inline constexpr TextPair UndecodableName{
    "имя файла «%1» не в кодировке UTF-8, а другого файла взять нельзя",
    "the file name '%1' is not UTF-8, and no other file may stand for it"};
// %1 is the last valid column, not the number of columns: a table of 8 columns gives "from 0 to
// 7".
inline constexpr TextPair ColumnOutOfRange{"--column: в этой таблице столбцы от 0 до %1, столбца %2 нет",
                                           "--column wants a column from 0 to %1 of this table, not %2"};
// For a well-formed range that does not fit the table, with %3 as its row count. WantsRows below
// covers a range that is malformed.
inline constexpr TextPair RowsPastTable{"--rows: строк %1-%2 нет в таблице, в ней строк: %3",
                                        "--rows: rows %1-%2 are not in the table, which has %3"};
inline constexpr TextPair NoProjectFile{"не задан файл проекта", "no project file"};
inline constexpr TextPair NoOutputFile{"не задан выходной файл", "no output file"};
inline constexpr TextPair NoFile{"не задан файл", "no file"};
inline constexpr TextPair NoOutOption{"не задан выходной файл (--out)", "no output file (--out)"};
inline constexpr TextPair NoReportFile{"не задан файл отчета (--out)", "no report file (--out)"};
inline constexpr TextPair UnexpectedArgument{"лишний аргумент «%1»", "unexpected argument '%1'"};
// %2: the values it takes, joined by " or " / " или ".
inline constexpr TextPair WantsChoice{"--%1: допустимо %2, а не «%3»", "--%1 wants %2, not '%3'"};
// The spaces belong to the joiner, so values a and b come out as "a or b" with nothing added.
inline constexpr TextPair ChoiceJoiner{" или ", " or "};
// Both limits are allowed; 86400 seconds are 24 hours.
inline constexpr TextPair WantsSeconds{"--%1: нужно число секунд от 0 до 86400, а не «%2»",
                                       "--%1 wants a number of seconds from 0 to 86400, not '%2'"};
// FIRST may equal LAST, so 3-3 asks for a single row, while 0-3 and 5-2 break the rule.
inline constexpr TextPair WantsRows{"--rows: нужно ПЕРВАЯ-ПОСЛЕДНЯЯ, 1 <= ПЕРВАЯ <= ПОСЛЕДНЯЯ, а не «%1»",
                                    "--rows wants FIRST-LAST with 1 <= FIRST <= LAST, not '%1'"};
inline constexpr TextPair WantsColumn{"--column: нужен номер столбца, от 0, а не «%1»",
                                      "--column wants a column number, 0 and on, not '%1'"};
inline constexpr TextPair NoRowsToDelete{"не заданы строки для удаления (--rows)",
                                         "no rows to delete (--rows)"};
// The text already has the dot before %2, so the suffix must be passed without one.
inline constexpr TextPair UnknownReportFormat{
    "неизвестный формат отчета «%1»: имя файла должно оканчиваться на .pdf, .bmp, .jpg, .gif, .txt или .%2",
    "unknown report format of '%1': FILE ends in .pdf, .bmp, .jpg, .gif, .txt or .%2"};
inline constexpr TextPair ActionExpected{"ожидается read, write или default",
                                         "read, write or default expected"};
// Quotes the word that was given; the pair above is for when there is none to quote.
inline constexpr TextPair ActionExpectedNot{"ожидается read, write или default, а не «%1»",
                                            "read, write or default expected, not '%1'"};
inline constexpr TextPair SensorExpected{"не задан --sensor", "--sensor expected"};
inline constexpr TextPair ColourExpected{"--ink и --background: нужен цвет RRGGBB, например 1F2C25",
                                         "--ink and --background want a colour RRGGBB, such as 1F2C25"};
inline constexpr TextPair Interrupted{"Прервано сигналом %1", "Interrupted by %1"};
// A writer finds the project locked by another writer (%2, as ProjectLock::holder says it).
inline constexpr TextPair LockHeld{
    "Проект %1 сейчас изменяет %2; повторите позже или задайте --wait-lock СЕКУНДЫ",
    "%1 is being changed by %2; try again later or give --wait-lock SECONDS"};
// %1 and %2 are as in LockHeld, and %3 is the longest wait in seconds.
inline constexpr TextPair LockWaiting{"Проект %1 сейчас изменяет %2; ожидание не дольше %3 с",
                                      "%1 is being changed by %2; waiting for at most %3 s"};

// hygo-cli watch, on standard error while it waits.
inline constexpr TextPair WaitingForMeter{"Ожидание подключения прибора",
                                          "Waiting for the meter to be plugged in"};

} // namespace CliTexts
