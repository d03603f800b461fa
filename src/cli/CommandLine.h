#pragma once

#include "CommandDescription.h"

#include "core/lang/TextPair.h"
#include "core/project/ProjectView.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class ProgramEnvironment;

// Rows FIRST-LAST of a table, counted from 1 (the first record).
struct RowRange
{
    int first = 0;
    int last = 0;
};

// The arguments of one subcommand, parsed by QCommandLineParser as the command's description says:
// its options, its positional arguments and --help. A usage error is said on standard error with the
// subcommand's usage line.
class CommandLine
{
public:
    // `undecodable`: the arguments whose bytes did not survive decoding, by their decoded text.
    CommandLine(const CommandDescription &command, ProgramEnvironment &environment,
                const QHash<QString, QByteArray> &undecodable = {});

    // The environment the tool made at start-up; the command's --lang is applied to its texts.
    ProgramEnvironment &environment() { return m_environment; }

    // Parses; an exit status when the command ends here: 0 after --help, 2 after a usage error.
    std::optional<int> parse(const QStringList &args);

    // Whether the command takes the option at all.
    bool has(const char *option) const;
    bool isSet(const char *option) const;
    QString value(const char *option, const QString &fallback = {}) const;
    QStringList positionals() const { return m_parser.positionalArguments(); }
    // The one file that the command takes, or a usage error about `missing` or a surplus argument.
    std::optional<QString> file(const TextPair &missing, qsizetype at = 0);
    // The file name that `option` gives, or a usage error when it is empty or does not decode.
    std::optional<QString> fileOption(const char *option);

    // Says what was wrong and the usage on standard error. Returns 2, the usage error's status.
    int usageError(const QString &problem) const;
    // A usage error's text in the language that --lang asks for, before --lang is checked.
    QString usageText(const TextPair &text) const;
    // True when `met`; otherwise says `problem` as a usage error.
    bool require(bool met, const QString &problem) const;

    // --lang, English when absent; --wait SECONDS, 30 when absent, up to a day. A bad value is a
    // usage error, already said.
    std::optional<quint8> lang();
    std::optional<int> wait();
    // --wait-lock SECONDS, 0 when absent, up to a day; a bad value is a usage error, already said.
    std::optional<int> waitLock();
    // --table w|grad, the moisture table when absent.
    std::optional<ProjectTable> table();
    // --rows FIRST-LAST: nothing in `range` when absent; false after a usage error (said).
    bool rows(std::optional<RowRange> &range);
    // True when the table has the rows; otherwise says so as a usage error.
    bool requireRows(const RowRange &rows, int tableRows) const;
    // A value among those the option's value name lists, `fallback` when absent.
    std::optional<QString> choice(const char *option, const QString &fallback);
    QStringList allowedValues(const char *option) const;

private:
    const CommandOption *option(const char *name) const;
    std::optional<int> seconds(const char *option, int fallback);
    // The first option given more than once, empty when none is.
    QString repeatedOption() const;
    // True when `name` can stand for a file; otherwise says why as a usage error.
    bool requireFileName(const QString &name) const;

    const CommandDescription &m_command;
    ProgramEnvironment &m_environment;
    QHash<QString, QByteArray> m_undecodable;
    QString m_name;
    QString m_synopsis;
    QCommandLineParser m_parser;
};
