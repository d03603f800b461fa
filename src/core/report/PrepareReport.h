#pragma once

#include "core/report/PreparedReport.h"
#include "core/report/ReportDefinition.h"

// Cell padding in report units: left and right, top and bottom.
inline constexpr double CellGapX = 2;
inline constexpr double CellGapY = 1;

// Lays the report out into pages. Texts are laid out at 96 dots per inch in the report's face; in
// cells with fields, bracketed names are resolved through `value`, "[Page#]" and "[TotalPages#]"
// once the pages are known. A data row that does not fit on the rest of a page starts the next page;
// a band taller than that (a long title, a row taller than a page) continues on the next pages line
// by line, so no line is lost. The page header comes right above the first data row of each page.
PreparedReport prepareReport(const ReportDefinition &definition, const ReportValue &value);

// `text` with each bracketed name replaced by its value; names without a value become empty text.
QString resolveNames(const QString &text,
                     const std::function<std::optional<QString>(const QString &)> &value);
