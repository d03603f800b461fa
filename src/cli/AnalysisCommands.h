#pragma once

#include <QStringList>

// hygo-cli export PROJECT.hygo --out FILE.csv [--table w|grad] [--rows FIRST-LAST] [--separator ,|;]
// [--lang ru|en]: writes a table as a CSV file. Returns the exit status: 0, 1 for a project that
// cannot be read or a file that cannot be written (the reason on standard error), 2 for a usage error.
int runExport(const QStringList &args);

// hygo-cli stats PROJECT.hygo [--lang ru|en] [--json]: prints the moisture figures per material and
// sensor type, as a tab-separated table or as JSON. Exit status as for export.
int runStats(const QStringList &args);
