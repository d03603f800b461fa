#pragma once

#include "core/report/PreparedReport.h"

#include <QString>

#include <optional>

// The saved report: a prepared report in a small file of our own (docs/report-file.md).
inline constexpr char ReportFileSuffix[] = "hygorep";

enum class ReportFileError { None, CannotOpen, NotAReport, NewerVersion, Damaged, CannotWrite };

// Writes beside the target and renames over it only after a complete write.
ReportFileError saveReportFile(const PreparedReport &report, const QString &path);
// Reads a whole saved report; a file that is not one, or is cut or damaged anywhere, gives nothing.
std::optional<PreparedReport> loadReportFile(const QString &path, ReportFileError *error = nullptr);

// The message for a failed save, open or export of `path`, in the interface language.
QString reportFileErrorText(ReportFileError error, const QString &path, quint8 lang);
