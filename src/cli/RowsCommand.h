#pragma once

class CommandLine;

// hygo-cli sort, delete and copy: the table row commands on a project file. Exit codes: 0 done,
// 1 failed, 2 usage.
int runSort(CommandLine &line);
int runDelete(CommandLine &line);
int runCopy(CommandLine &line);
