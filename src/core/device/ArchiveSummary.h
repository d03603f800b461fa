#pragma once

#include <QString>

struct IntakeCounts;

// The status line after an archive read, in the interface language, e.g.
// "Data from the device read (12 + 3 records, added 10 + 3)".
QString archiveSummaryText(const IntakeCounts &c, quint8 lang);
