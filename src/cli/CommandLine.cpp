/*
 * Builds a QCommandLineParser from a command's description and hands the parsed arguments out as
 * checked values. parse() has to come first; the getters then read from the parser. A bad value
 * goes through usageError(), which prints the problem, and the getter returns nothing or false so
 * that the caller can stop with status 2. Texts are picked by usageText(), which works even when
 * --lang itself is wrong.
 */
#include "CommandLine.h"

#include "CliTexts.h"

#include "core/lang/LangIndex.h"
#include "core/text/CommandLineNames.h"

#include <QRegularExpression>

#include <cstdio>

// The description and the environment are kept as references, so both must outlive this object.
CommandLine::CommandLine(const CommandDescription &command, ProgramEnvironment &environment,
                         const QHash<QString, QByteArray> &undecodable)
    : m_command(command)
    , m_environment(environment)
    , m_undecodable(undecodable)
    , m_name(QString::fromLatin1(command.name))
    // The usage line is one line here; only the tool's usage wraps it.
    , m_synopsis(QString::fromLatin1(command.synopsis)
                     .replace(QRegularExpression(QStringLiteral("\n *")), QStringLiteral(" ")))
{
    m_parser.setApplicationDescription(command.help
                                           ? QString::fromLatin1(command.help)
                                           : QString::fromLatin1(command.summary).replace(u'\n', u' '));
    // With this mode "-lang" is read as --lang and not as the bundled letters l, a, n and g.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The parser only records this option as set; parse() prints the help itself.
    m_parser.addOption(
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")});
    // An empty value name makes the option a flag; with a value name the parser demands a value
    // after it.
    for (const CommandOption &option : command.options)
        m_parser.addOption({QString::fromLatin1(option.name), QString::fromLatin1(option.help),
                            QString::fromLatin1(option.valueName)});
    for (const CommandArgument &argument : command.arguments)
        m_parser.addPositionalArgument(QString::fromLatin1(argument.name),
                                       QString::fromLatin1(argument.help));
}

std::optional<int> CommandLine::parse(const QStringList &args)
{
    // The parser skips the first entry as the program's name; without this placeholder the first
    // real argument would be lost.
    if (!m_parser.parse(QStringList{QStringLiteral("hygo-cli")} + args))
        return usageError(m_parser.errorText());
    // Asked before the checks for repeated options and files, so --help works without a project
    // file. An unknown option beside it has already failed above.
    if (m_parser.isSet(QStringLiteral("help"))) {
        // Qt's help starts with a usage line of its own making; ours names the subcommand.
        QString help = m_parser.helpText();
        help = help.mid(help.indexOf(u'\n') + 1);
        std::printf("Usage: hygo-cli %s %s\n%s", qPrintable(m_name), qPrintable(m_synopsis),
                    help.toUtf8().constData());
        return 0;
    }
    // The parser keeps the last of a repeated option's values; which one was meant is not known.
    if (const QString repeated = repeatedOption(); !repeated.isEmpty())
        return usageError(usageText(CliTexts::RepeatedOption).arg(repeated));
    return std::nullopt;
}

QString CommandLine::repeatedOption() const
{
    // The names come in the order given, once for each time an option was given, which is what
    // makes a repeat visible.
    const QStringList given = m_parser.optionNames();
    for (qsizetype i = 0; i < given.size(); ++i) {
        // The search starts after i, so a hit is at least 1 and a miss is -1. For --rows 1-2
        // --lang ru --rows 3-4 the names are rows, lang, rows: i = 0 finds index 2 and "rows" is
        // returned.
        if (given.indexOf(given[i], i + 1) > 0)
            return given[i];
    }
    return {};
}

QString CommandLine::usageText(const TextPair &text) const
{
    // has() goes first because the parser warns when asked for an option it was not given. Any
    // value but "ru", a mistyped one too, gives English.
    return text[has("lang") && value("lang") == QLatin1String("ru") ? LangRussian : LangEnglish];
}

const CommandOption *CommandLine::option(const char *name) const
{
    for (const CommandOption &option : m_command.options) {
        if (qstrcmp(option.name, name) == 0)
            return &option;
    }
    return nullptr;
}

bool CommandLine::has(const char *option) const
{
    return this->option(option) != nullptr;
}

QStringList CommandLine::allowedValues(const char *option) const
{
    const CommandOption *described = this->option(option);
    // "w|grad" gives the two words w and grad, while a name without '|', such as SECONDS, gives
    // just itself. An option that the command lacks gives an empty list, and choice() then refuses
    // even its fallback.
    return described ? QString::fromLatin1(described->valueName).split(u'|') : QStringList();
}

bool CommandLine::isSet(const char *option) const
{
    return m_parser.isSet(QString::fromLatin1(option));
}

QString CommandLine::value(const char *option, const QString &fallback) const
{
    // An option given with an empty value returns that empty text and not the fallback, so
    // fileOption() can refuse it.
    return isSet(option) ? m_parser.value(QString::fromLatin1(option)) : fallback;
}

// The file must be the last positional argument, at index `at`. With at = 1 exactly two are
// accepted: one alone is reported as `missing`, and a third is named as unexpected.
std::optional<QString> CommandLine::file(const TextPair &missing, qsizetype at)
{
    const QStringList given = positionals();
    if (given.size() <= at) {
        usageError(usageText(missing));
        return std::nullopt;
    }
    if (given.size() > at + 1) {
        usageError(usageText(CliTexts::UnexpectedArgument).arg(given[at + 1]));
        return std::nullopt;
    }
    if (!requireFileName(given[at]))
        return std::nullopt;
    return given[at];
}

std::optional<QString> CommandLine::fileOption(const char *option)
{
    // An absent option reads as an empty name and is refused in the same way as an empty one.
    const QString name = value(option);
    if (!requireFileName(name))
        return std::nullopt;
    return name;
}

bool CommandLine::requireFileName(const QString &name) const
{
    // An empty name would stand for the current or the program's folder, and a file there be replaced.
    if (name.isEmpty())
        return require(false, usageText(CliTexts::EmptyFileName));
    // Decoded, the name is another file's: the bytes replaced by U+FFFD.
    const auto undecodable = m_undecodable.constFind(name);
    // Both arguments are evaluated before the call, so the conditional keeps the end iterator from
    // being dereferenced when the name is not in the hash.
    return require(undecodable == m_undecodable.constEnd(),
                   undecodable == m_undecodable.constEnd()
                       ? QString()
                       : usageText(CliTexts::UndecodableName).arg(escapedName(*undecodable)));
}

int CommandLine::usageError(const QString &problem) const
{
    std::fprintf(stderr, "hygo-cli %s: %s\nUsage: hygo-cli %s %s\nTry 'hygo-cli %s --help'.\n",
                 qPrintable(m_name), problem.toUtf8().constData(), qPrintable(m_name), qPrintable(m_synopsis),
                 qPrintable(m_name));
    return 2;
}

bool CommandLine::require(bool met, const QString &problem) const
{
    if (!met)
        usageError(problem);
    return met;
}

std::optional<QString> CommandLine::choice(const char *option, const QString &fallback)
{
    const QStringList allowed = allowedValues(option);
    const QString given = value(option, fallback);
    // The match is case-sensitive, and the fallback is checked too, so it must be one of the words
    // in the option's value name.
    if (allowed.contains(given))
        return given;
    usageError(usageText(CliTexts::WantsChoice)
                   .arg(QString::fromLatin1(option), allowed.join(usageText(CliTexts::ChoiceJoiner)), given));
    return std::nullopt;
}

std::optional<ProjectTable> CommandLine::table()
{
    const std::optional<QString> name = choice("table", QStringLiteral("w"));
    if (!name)
        return std::nullopt;
    // choice() let through only the listed words. A third word added to the value name would land
    // on Grad here until it gets its own case.
    return *name == QLatin1String("w") ? ProjectTable::W : ProjectTable::Grad;
}

std::optional<quint8> CommandLine::lang()
{
    const std::optional<QString> code = choice("lang", QStringLiteral("en"));
    if (!code)
        return std::nullopt;
    return *code == QLatin1String("ru") ? LangRussian : LangEnglish;
}

std::optional<int> CommandLine::seconds(const char *option, int fallback)
{
    bool number = false;
    const QString given = value(option, QString::number(fallback));
    const int seconds = given.toInt(&number);
    // toInt() clears `number` for text such as "1.5" and for values too large for an int. 86400
    // still passes, 86401 does not.
    if (number && seconds >= 0 && seconds <= 24 * 3600)
        return seconds;
    usageError(usageText(CliTexts::WantsSeconds).arg(QString::fromLatin1(option), given));
    return std::nullopt;
}

std::optional<int> CommandLine::wait()
{
    return seconds("wait", 30);
}

std::optional<int> CommandLine::waitLock()
{
    return seconds("wait-lock", 0);
}

bool CommandLine::rows(std::optional<RowRange> &range)
{
    // Cleared first, so that a range left from earlier does not pass for one given now.
    range.reset();
    if (!isSet("rows"))
        return true;
    // At most nine digits keep both numbers within an int, and the first digit 1-9 rules out row
    // 0.
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,8})-([1-9][0-9]{0,8})$"));
    const QString given = value("rows");
    const QRegularExpressionMatch m = pattern.match(given);
    // "5-5" is one row and passes; "7-3" matches the pattern but is refused for its order.
    if (!m.hasMatch() || m.captured(1).toInt() > m.captured(2).toInt()) {
        usageError(usageText(CliTexts::WantsRows).arg(given));
        return false;
    }
    range = RowRange{m.captured(1).toInt(), m.captured(2).toInt()};
    return true;
}

bool CommandLine::requireRows(const RowRange &rows, int tableRows) const
{
    // Comparing the last row is enough, as rows() lets through only 1 <= first <= last. Rows 3-12
    // of a table with 10 are refused.
    return require(rows.last <= tableRows,
                   usageText(CliTexts::RowsPastTable).arg(rows.first).arg(rows.last).arg(tableRows));
}
