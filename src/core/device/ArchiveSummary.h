#pragma once

#include <QString>

// The status line after an archive read, from IntakeCounts in the interface language, e.g.
// "Data from the device read (12 + 3 records, added 10 + 3)".
QString ArchiveSummaryText();
