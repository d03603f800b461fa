#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The arguments of one command: one file (a project, or what the command writes), options that
// each take a value, and switches.
struct CommandLine
{
    QString project;
    QHash<QString, QString> values; // option (with its dashes) -> value; absent when not given
    QStringList flags;              // the switches given

    QString value(const QString &option, const QString &fallback) const
    {
        return values.value(option, fallback);
    }
};

// Takes the options named in valueOptions, each with its value, the switches named in flagOptions
// and one file. On a problem returns nothing and sets `problem` to a short English text for the
// usage line; `missingFile` is the text when no file is given.
std::optional<CommandLine> ParseCommandLine(const QStringList &args, const QStringList &valueOptions,
                                            const char *&problem, const QStringList &flagOptions = {},
                                            const char *missingFile = "no project file");

// --wait SECONDS, 30 when absent; nothing when it is not a number of seconds up to a day.
std::optional<int> ParseWait(const CommandLine &line);

// "ru" or "en" as a language index.
std::optional<quint8> ParseLang(const QString &value);
