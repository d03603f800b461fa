#include "CommandLine.h"

#include "core/lang/LangIndex.h"

std::optional<CommandLine> ParseCommandLine(const QStringList &args, const QStringList &valueOptions,
                                            const char *&problem, const QStringList &flagOptions,
                                            const char *missingFile)
{
    CommandLine line;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (valueOptions.contains(a)) {
            if (i + 1 >= args.size()) {
                problem = "missing value";
                return std::nullopt;
            }
            line.values.insert(a, args[++i]);
        } else if (flagOptions.contains(a)) {
            line.flags << a;
        } else if (a.startsWith(u'-') || !line.project.isEmpty()) {
            problem = "unexpected argument";
            return std::nullopt;
        } else {
            line.project = a;
        }
    }
    if (line.project.isEmpty()) {
        problem = missingFile;
        return std::nullopt;
    }
    return line;
}

std::optional<quint8> ParseLang(const QString &value)
{
    if (value == QLatin1String("ru"))
        return LangRussian;
    if (value == QLatin1String("en"))
        return LangEnglish;
    return std::nullopt;
}

std::optional<int> ParseWait(const CommandLine &line)
{
    bool number = false;
    const int seconds = line.value(QStringLiteral("--wait"), QStringLiteral("30")).toInt(&number);
    if (!number || seconds < 0 || seconds > 24 * 3600)
        return std::nullopt;
    return seconds;
}
