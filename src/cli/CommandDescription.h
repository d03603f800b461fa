#pragma once

#include <span>

class CommandLine;

// An option of a subcommand, without its dashes. A value name of words joined by '|' is also the
// list of the values it takes, so that the help and the check cannot disagree.
struct CommandOption
{
    const char *name;
    const char *valueName; // empty for a flag
    const char *help;
};

struct CommandArgument
{
    const char *name;
    const char *help;
};

// A subcommand of hygo-cli. Its parser, its --help, its usage errors and the tool's usage are all
// made from this, so they say the same.
struct CommandDescription
{
    const char *name;
    // What follows "hygo-cli NAME" in a usage line. The tool's usage breaks the line at '\n' and
    // indents the rest by the spaces after it, under the command's name; elsewhere it is one line.
    const char *synopsis;
    // The command's entry in the tool's usage; a '\n' goes on in the entry's text column.
    const char *summary;
    // The first line of the command's --help; null when that is the summary on one line.
    const char *help;
    std::span<const CommandOption> options;
    std::span<const CommandArgument> arguments;
    // Runs the command on its parsed arguments. Returns the exit status: 0 done, 1 failed, 2 usage.
    int (*run)(CommandLine &line);
};
