#pragma once

class CommandLine;

// hygo-cli report: a table of a project as a report file, in the format of the file's extension.
int runReport(CommandLine &line);
