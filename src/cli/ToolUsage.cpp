/*
 * Builds the help text of the whole tool from the command and option tables, so that a new table
 * entry shows up without a change here. Fixed text surrounds the usage lines and the two lists.
 */
#include "ToolUsage.h"

#include "CommandTable.h"

namespace {

// The continuation of a usage line starts under the command's name.
const QByteArray UsageIndent = "       hygo-cli ";
// The text column of the option and command lists.
constexpr int OptionWidth = 20;
constexpr int CommandWidth = 10;

// Indents the second and later lines only; the caller has already placed the first.
QByteArray indented(const char *text, qsizetype indent)
{
    return QByteArray(text).replace('\n', "\n" + QByteArray(indent, ' '));
}

QByteArray optionLabel(const CommandOption &option)
{
    if (qstrcmp(option.name, "help") == 0)
        return "-h, --help";
    const QByteArray label = "--" + QByteArray(option.name);
    // An empty valueName marks an option without a value; the pointer itself must not be null, as
    // it is read here.
    return *option.valueName ? label + ' ' + option.valueName : label;
}

} // namespace

QByteArray toolUsageText()
{
    QByteArray text = "Usage: hygo-cli [--help] [--version]\n" + UsageIndent + "COMMAND --help\n";
    // UsageIndent is 16 characters long, so continued lines start under the command's name.
    for (const CommandDescription &command : cliCommands())
        text += UsageIndent + command.name + ' ' + indented(command.synopsis, UsageIndent.size()) + '\n';
    text += "\nHeadless companion of the HYGO-2 moisture meter.\n\nOptions:\n";
    for (const CommandOption &option : toolOptions())
        text += "  " + optionLabel(option).leftJustified(OptionWidth) + ' ' + option.help + '\n';
    text += "\nCommands:\n";
    // Continued lines start at column 2 + 10 + 1 = 13, under the summary. leftJustified does not
    // shorten, so a name over 10 characters would push its first line out of that column.
    for (const CommandDescription &command : cliCommands())
        text += "  " + QByteArray(command.name).leftJustified(CommandWidth) + ' ' +
                indented(command.summary, 2 + CommandWidth + 1) + '\n';
    return text + "\nread, sort and delete lock the project while they run: a project that another\n"
                  "program writes (the window or hygo-cli) is refused with exit 1 and its name,\n"
                  "unless --wait-lock SECONDS gives it that long to finish.\n"
                  "\nExit codes: 0 done, 1 failed, 2 usage error, 128 + the signal after SIGHUP, SIGINT or\n"
                  "SIGTERM (129, 130, 143; a read saves what it filed).\n";
}
