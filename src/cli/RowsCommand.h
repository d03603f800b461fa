#pragma once

class CommandLine;

// hygo-cli sort, delete and copy: the table row commands on a project file. Exit codes: 0 done,
// 1 failed, 2 usage.
int RunSort(CommandLine &line);
int RunDelete(CommandLine &line);
int RunCopy(CommandLine &line);
