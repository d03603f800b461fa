#pragma once

class CommandLine;

// hygo-cli show: prints a table's record rows, cells separated by a tab, one row per line. Returns the
// exit status: 0, 1 for a project that cannot be shown (its message on standard error), 2 for a usage
// error.
int runShow(CommandLine &line);
