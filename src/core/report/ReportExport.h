#pragma once

#include "core/report/PreparedReport.h"
#include "core/report/ReportFile.h"

#include <QString>
#include <QStringList>

#include <optional>

class QImage;
class ReportTypeface;

// The formats a prepared report is exported to, chosen by the file's extension.
enum class ReportFormat { Pdf, Bmp, Jpeg, Gif, Text, Saved };

std::optional<ReportFormat> reportFormatOf(const QString &path);

// The files an image export writes: the path itself for a report of one page, else one per page
// numbered from 1 before the extension (report_1.gif, report_2.gif, ...).
QStringList reportImageFiles(const QString &path, int pageCount);

// A page as a picture at 96 dots per inch on white, in the export's typeface.
QImage renderReportPage(const PreparedReport &report, int page, ReportTypeface &typeface);

// The report as plain text: each row of cells on one line, cells separated by a tab, pages
// separated by a form feed.
QString reportPlainText(const PreparedReport &report);

// Writes the report in `format`. Each file is written beside its target and renamed over it once
// complete; the error names the first file that could not be written.
ReportFileError exportReportFile(const PreparedReport &report, const QString &path, ReportFormat format,
                                 QString *failedFile = nullptr);
