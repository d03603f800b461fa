/*
 * Keeps the texts as compile-time pairs, Russian first and English second, so that one name serves
 * both languages. The chart window picks a side through its catalogue's text() or by indexing the
 * pair with the language number.
 */
#pragma once

#include "core/lang/TextPair.h"

// The built-in texts of the export, chart and statistics windows and their commands.
namespace AnalysisTexts {

// Commands carry an ellipsis; the window titles further down do not.
inline constexpr TextPair ExportCsv{"Экспорт в CSV…", "Export to CSV…"};
inline constexpr TextPair Chart{"График влажности…", "Moisture chart…"};
inline constexpr TextPair Statistics{"Статистика…", "Statistics…"};

inline constexpr TextPair ExportTitle{"Экспорт в CSV", "Export to CSV"};
// The bar divides the description from the file pattern. Only the description is translated; the
// pattern is the same in both languages.
inline constexpr TextPair CsvFilter{"Файлы CSV (*.csv)|*.csv", "CSV files (*.csv)|*.csv"};
inline constexpr TextPair WholeTable{"Вся таблица", "Whole table"};
inline constexpr TextPair SelectedRows{"Выделенные строки", "Selected rows"};
inline constexpr TextPair Separator{"Разделитель:", "Separator:"};
// Each separator is named with its decimal mark, as the two must differ: with commas for both,
// 12,5 would read as two fields.
inline constexpr TextPair SeparatorComma{"запятая (,), десятичная точка", "comma (,), decimal point"};
inline constexpr TextPair SeparatorSemicolon{"точка с запятой (;), десятичная запятая",
                                             "semicolon (;), decimal comma"};
inline constexpr TextPair DatesAndTimes{"Даты и время:", "Dates and times:"};
inline constexpr TextPair DatesIso{"ГГГГ-ММ-ДД чч:мм:сс (ISO 8601)", "YYYY-MM-DD hh:mm:ss (ISO 8601)"};
inline constexpr TextPair DatesShown{"как в таблице", "as the table shows them"};
inline constexpr TextPair NothingToExport{"В таблице нет записей для экспорта",
                                          "The table has no records to export"};
inline constexpr TextPair NothingToChart{
    "В проекте нет измерений влажности: график строить не по чему",
    "The project has no moisture measurements: there is nothing to chart"};
// Both languages need the same placeholders, because the values are filled in by number.
inline constexpr TextPair Exported{"Экспортировано в %1: %2", "Exported to %1: %2"};
inline constexpr TextPair ExportFailed{"Не удалось записать файл %1:\n%2",
                                       "Could not write the file %1:\n%2"};

inline constexpr TextPair ChartTitle{"График влажности", "Moisture chart"};
inline constexpr TextPair LinesBy{"Ряды:", "Series:"};
inline constexpr TextPair ByMaterial{"по материалам", "by material"};
inline constexpr TextPair BySensor{"по датчикам", "by sensor type"};
inline constexpr TextPair Sensor{"Датчик:", "Sensor:"};
inline constexpr TextPair AllSensors{"все", "all"};
// Label of the tick box before the first date field; DatesTo stands between the two fields, so the
// row reads as one phrase and the two are best translated together.
inline constexpr TextPair Dates{"Даты с", "Dates from"};
inline constexpr TextPair DatesTo{"по", "to"};
inline constexpr TextPair SavePng{"PNG…", "PNG…"};
inline constexpr TextPair SaveSvg{"SVG…", "SVG…"};
inline constexpr TextPair SaveImageTitle{"Сохранить график", "Save the chart"};
inline constexpr TextPair PngFilter{"Рисунок PNG (*.png)|*.png", "PNG image (*.png)|*.png"};
inline constexpr TextPair SvgFilter{"Рисунок SVG (*.svg)|*.svg", "SVG image (*.svg)|*.svg"};
inline constexpr TextPair AxisDate{"Дата", "Date"};
inline constexpr TextPair AxisMoisture{"Влажность, %", "Moisture, %"};
inline constexpr TextPair JoinPoints{"Соединить линиями", "Join with lines"};
inline constexpr TextPair ShownSeries{"Показывать:", "Show:"};
// Shown as the chart's title when no point is left to draw.
inline constexpr TextPair NoPoints{"Нет измерений для показа", "No measurements to show"};

inline constexpr TextPair StatisticsTitle{"Статистика влажности", "Moisture statistics"};
inline constexpr TextPair Copy{"Копировать", "Copy"};
inline constexpr TextPair Close{"Закрыть", "Close"};

} // namespace AnalysisTexts
