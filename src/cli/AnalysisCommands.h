#pragma once

class CommandLine;

// hygo-cli export: writes a table as a CSV file. Returns the exit status: 0, 1 for a project that
// cannot be read or a file that cannot be written (the reason on standard error), 2 for a usage error.
int runExport(CommandLine &line);

// hygo-cli stats: prints the moisture figures per material and sensor type, as a tab-separated table
// or as JSON. Exit status as for export.
int runStats(CommandLine &line);
