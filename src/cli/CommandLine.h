#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The arguments of one command: a project file and options that each take a value.
struct CommandLine
{
    QString project;
    QHash<QString, QString> values; // option (with its dashes) -> value; absent when not given
    QStringList flags;              // options without a value that were given

    QString value(const QString &option, const QString &fallback) const
    {
        return values.value(option, fallback);
    }
};

// Takes the options named in valueOptions, each with its value, the flags named in flagOptions,
// and one project file. On a problem
// returns nothing and sets `problem` to a short English text for the usage line.
std::optional<CommandLine> ParseCommandLine(const QStringList &args, const QStringList &valueOptions,
                                            const char *&problem, const QStringList &flagOptions = {});

// "ru" or "en" as a language index.
std::optional<quint8> ParseLang(const QString &value);
