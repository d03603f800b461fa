/*
 * Defines the command line of hygo-cli as constant data. Shared options and arguments are
 * described once, gathered into a list per command, and tied in Commands to the usage texts and
 * the function that runs the command. CommandLine builds its parser from these entries and splits
 * value names into the accepted words, so an edit here can change what is accepted as well as what
 * the help says. The two functions at the end hand the tables out as spans.
 */
#include "CommandTable.h"

#include "AnalysisCommands.h"
#include "CliReport.h"
#include "DeviceCommands.h"
#include "MaterialsCommand.h"
#include "ReadCommand.h"
#include "RowsCommand.h"
#include "ShowCommand.h"
#include "WatchCommand.h"

namespace {

// The words are compared by CommandLine::table(), which also holds the default. A changed word or
// default has to be changed in both places.
constexpr CommandOption Table{"table", "w|grad",
                              "The moisture table (w, the default) or the calibration table (grad)."};
// The order of the words does not make the default: CommandLine::lang() falls back to "en", and
// the words must stay those it and usageText() compare with.
constexpr CommandOption Lang{"lang", "ru|en", "The language of the texts (default: en)."};
// Without a '|' the value name is only shown; the form and the order of the two numbers are
// checked by CommandLine::rows().
constexpr CommandOption OnlyRows{"rows", "FIRST-LAST", "Only these rows, 1 being the first record."};
// The USB library options are taken by main() before the subcommand sees the arguments; the meter
// commands list them for --help.
constexpr CommandOption Wait{"wait", "SECONDS",
                             "How long to look for the meter (default: 30, at most a day)."};
// The default 0 named here is set in CommandLine::waitLock(), and the limit of a day, which this
// text leaves out, in seconds().
constexpr CommandOption WaitLock{"wait-lock", "SECONDS",
                                 "How long to wait while another program writes the project (default: 0)."};
constexpr CommandOption UsbLibrary{"usb-library", "PATH", "Load the libusb 0.1 interface from PATH."};
// The empty value name makes it a flag, so the parser takes no value after it.
constexpr CommandOption VirtualMeter{"virtual-meter", "",
                                     "Talk to the virtual meter installed with the program."};

// Kept apart from the array below because a description takes its arguments as a span, which needs
// an array to refer to.
constexpr CommandArgument Project{"PROJECT.hygo", "The project file."};
// An array of descriptions for the help, not the struct of the same name in CommandArguments.h,
// which holds parsed values.
constexpr CommandArgument ProjectArguments[] = {Project};
// choice() looks only at options, so these joined words are just shown in the help. A new action
// also needs handling in the code of the commands that take it.
constexpr CommandArgument Action{"read|write|default", "What to do."};
constexpr CommandArgument CoefArguments[] = {Action,
                                             {"FILE.bin", "The coefficients file or the names file."}};
// Differs from CoefArguments only in the file name shown. The entries stand in the order in which
// they are typed, the action first.
constexpr CommandArgument NamesArguments[] = {Action,
                                              {"FILE.txt", "The coefficients file or the names file."}};
constexpr CommandArgument ScreenArguments[] = {{"OUT.bmp", "The picture file to write."}};
constexpr CommandArgument EepromArguments[] = {{"OUT.bin", "The dump file to write."}};

// The entries are copied into each list, and their order is the order in which --help shows them,
// after --help itself.
constexpr CommandOption ShowOptions[] = {Table, Lang};
// A description has no mark for a required option. The synopsis shows --out without brackets, but
// the parser accepts a line without it, so its absence has to be caught when the command runs.
constexpr CommandOption ReportOptions[] = {
    {"out", "FILE", "The report file: .pdf, .bmp, .jpg, .gif, .txt or .hygorep."},
    Table,
    OnlyRows,
    {"comments", "", "Add the measurements' comments."},
    {"project-comment", "", "Add the project description."},
    Lang,
};
// Lang and Wait are the two that parseMeterArguments() reads, so a list for a command that calls
// it has to hold both.
constexpr CommandOption MeterOptions[] = {Lang, Wait, UsbLibrary, VirtualMeter};
// MeterOptions with WaitLock added, since this command also writes a project file.
constexpr CommandOption ReadOptions[] = {Lang, Wait, WaitLock, UsbLibrary, VirtualMeter};
// There is no Wait here, as this command waits for the meter without a limit; --wait given to it
// is an unknown option and a usage error.
constexpr CommandOption WatchOptions[] = {
    {"once", "", "Read one meter (the one plugged in, or the next) and exit."},
    Lang,
    WaitLock,
    UsbLibrary,
    VirtualMeter};
// Has its own "rows" entry for the sake of the help text. The name must stay "rows", because
// CommandLine::rows() looks the option up by it.
constexpr CommandOption SortOptions[] = {
    {"column", "N", "The column to sort by, 0 and on; without it by date, time and number."},
    {"descending", "", "Sort in descending order."},
    {"rows", "FIRST-LAST", "Sort only these rows, 1 being the first record."},
    Lang,
    Table,
    WaitLock,
};
// Without Lang, has("lang") is false, so usage errors of this command are in English.
constexpr CommandOption DeleteOptions[] = {
    {"rows", "FIRST-LAST", "The rows to delete, 1 being the first record."}, Table, WaitLock};
constexpr CommandOption CopyOptions[] = {OnlyRows, Lang, Table};
// The value name ",|;" splits at the bar into the two values "," and ";". The bar itself can
// therefore never be a value in such a list.
constexpr CommandOption ExportOptions[] = {
    {"out", "FILE.csv", "The CSV file to write (replaced whole, or left as it was)."},
    Table,
    OnlyRows,
    {"separator", ",|;",
     "The separator, and with it the decimal mark: ';' with ',', ',' with '.'; by default the language's "
     "(ru ';', en ',')."},
    {"dates", "iso|shown",
     "Dates and times as ISO 8601 (iso, the default: 2026-09-28, 08:31:02) or as the table shows them "
     "(shown)."},
    Lang,
};
constexpr CommandOption StatsOptions[] = {Lang, {"json", "", "Print JSON instead of a tab-separated table."}};
// Only '|' separates words, so "built-in" stays one value and the list gives four.
constexpr CommandOption CoefOptions[] = {
    {"sensor", "built-in|planar|volumetric|sonde", "The sensor type whose table it is."},
    Lang,
    Wait,
    UsbLibrary,
    VirtualMeter,
};
// RRGGBB is only shown here; runScreen() checks the digits with parseColour() and takes the
// colours of ScreenshotSettings when the options are absent.
constexpr CommandOption ScreenOptions[] = {
    {"double", "", "Double size."},
    {"ink", "RRGGBB", "The ink colour of a monochrome screen."},
    {"background", "RRGGBB", "The background colour of a monochrome screen."},
    Lang,
    Wait,
    UsbLibrary,
    VirtualMeter,
};

// The fields follow the order of CommandDescription: name, synopsis, summary, help, options,
// arguments, function. With nullptr for the help, CommandLine joins the summary's lines, so in
// "stats" the text "moisture per\nmaterial" reads "moisture per material". In a synopsis the line
// break goes together with the spaces after it, so "[--comments]\n       [--project-comment]" gets
// a single space between the two.
constexpr CommandDescription Commands[] = {
    {"show", "PROJECT.hygo [--table w|grad] [--lang ru|en]",
     "Print a table of a project, one record per line, cells separated by tabs.", nullptr, ShowOptions,
     ProjectArguments, runShow},
    {"report",
     "PROJECT.hygo --out FILE [--table w|grad] [--rows FIRST-LAST] [--comments]\n"
     "       [--project-comment] [--lang ru|en]",
     "Write a table of a project as a report: PDF, BMP, JPEG, GIF, plain text or a saved\n"
     "report (.hygorep), by the extension of FILE; pictures are one file per page.",
     "Write a table of a project as a report: PDF, BMP, JPEG, GIF, plain text or a saved report, by the "
     "extension of FILE; pictures are one file per page.",
     ReportOptions, ProjectArguments, runReport},
    {"read",
     "PROJECT.hygo [--lang ru|en] [--wait SECONDS] [--wait-lock SECONDS]\n"
     "       [--usb-library PATH | --virtual-meter]",
     "Read the meter's archive into the project (created when missing) and save it;\n"
     "--wait is how long to look for the meter (default 30 s). Exit 0 read, 1 failed.",
     "Read the meter's archive into the project (created when missing) and save it. Exit 0 read, 1 failed "
     "(what was filed is saved).",
     ReadOptions, ProjectArguments, runRead},
    {"watch",
     "PROJECT.hygo [--once] [--lang ru|en] [--wait-lock SECONDS]\n"
     "       [--usb-library PATH | --virtual-meter]",
     "Wait for the meter; each time it is plugged in read its archive into the project\n"
     "and save it, printing one line. SIGINT or SIGTERM ends it (exit 0).",
     "Wait for the meter; each time it is plugged in, read its new records into the project (created when "
     "missing), save it and print one line with the time. SIGINT or SIGTERM ends it, exit 0; 1 when the "
     "project cannot be opened or saved or the USB library cannot be loaded.",
     WatchOptions, ProjectArguments, runWatch},
    {"sort",
     "PROJECT.hygo [--table w|grad] [--column N] [--descending] [--rows FIRST-LAST]\n"
     "       [--lang ru|en] [--wait-lock SECONDS]",
     "Sort a table, or its rows FIRST-LAST, by column N (0 and on; without it by date,\n"
     "time and number) and save the project; prints the status line.",
     "Sort a table, or its rows FIRST-LAST, by column N and save the project; prints the status line.",
     SortOptions, ProjectArguments, runSort},
    {"delete", "PROJECT.hygo --rows FIRST-LAST [--table w|grad] [--wait-lock SECONDS]",
     "Delete the rows FIRST-LAST of a table (1 = the first record) and save the project.", nullptr,
     DeleteOptions, ProjectArguments, runDelete},
    {"copy", "PROJECT.hygo [--table w|grad] [--rows FIRST-LAST] [--lang ru|en]",
     "Print a table's rows as the Copy command puts them on the clipboard (tabs, CR LF).", nullptr,
     CopyOptions, ProjectArguments, runCopy},
    {"export",
     "PROJECT.hygo --out FILE.csv [--table w|grad] [--rows FIRST-LAST]\n"
     "       [--separator ,|;] [--dates iso|shown] [--lang ru|en]",
     "Write a table as CSV (UTF-8) with numbers, ISO 8601 dates and the record comments;\n"
     "separator and decimal mark follow --lang (ru ';' and ',', en ',' and '.') unless given.",
     "Write a table as CSV (UTF-8) with numbers, ISO 8601 dates and the record comments.", ExportOptions,
     ProjectArguments, runExport},
    {"stats", "PROJECT.hygo [--lang ru|en] [--json]",
     "Print count, minimum, maximum, mean, deviation and dates of the moisture per\n"
     "material and sensor type.",
     nullptr, StatsOptions, ProjectArguments, runStats},
    {"coef",
     "read|write|default --sensor built-in|planar|volumetric|sonde FILE.bin [--lang ru|en]\n"
     "[--wait SECONDS] [--usb-library PATH | --virtual-meter]",
     "The coefficient table of one sensor type: read copies the meter's table into the file,\n"
     "write sends the file to the meter, default writes the built-in defaults into the file.",
     "The coefficient table of one sensor type: read copies the meter's table into the file, write sends "
     "the file to the meter, default writes the built-in defaults into the file.",
     CoefOptions, CoefArguments, runCoef},
    {"names",
     "read|write|default FILE.txt [--lang ru|en] [--wait SECONDS]\n"
     "[--usb-library PATH | --virtual-meter]",
     "The names of the 40 user materials, likewise (default: the numbered default names).",
     "The names of the 40 user materials: read copies them from the meter into the file, write sends the "
     "file to the meter, default writes the numbered default names into the file.",
     MeterOptions, NamesArguments, runNames},
    {"screen",
     "OUT.bmp|OUT.png [--double] [--ink RRGGBB] [--background RRGGBB] [--lang ru|en]\n"
     "[--wait SECONDS] [--usb-library PATH | --virtual-meter]",
     "Save the meter's screen image as a bitmap (PNG when OUT ends in .png).", nullptr, ScreenOptions,
     ScreenArguments, runScreen},
    {"eeprom", "OUT.bin [--lang ru|en] [--wait SECONDS] [--usb-library PATH | --virtual-meter]",
     "Dump the meter's EEPROM into a file.",
     "Dump the meter's EEPROM into OUT.bin (a dump broken off is kept as OUT.partial.bin).", MeterOptions,
     EepromArguments, runEeprom},
};

// Uses the same two USB constants as the meter commands, so their help reads alike in both places.
constexpr CommandOption Tool[] = {
    {"help", "", "Show this help and exit; COMMAND --help shows a command's options."},
    {"version", "", "Show the version and exit."},
    UsbLibrary,
    VirtualMeter,
};

} // namespace

// The span refers to a constant with static storage, so a CommandLine can keep a reference to one
// of its entries for the whole run.
std::span<const CommandDescription> cliCommands()
{
    return Commands;
}

std::span<const CommandOption> toolOptions()
{
    return Tool;
}
