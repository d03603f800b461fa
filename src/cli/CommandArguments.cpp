/*
 * Parses the arguments that several commands share and sets the environment's language from them.
 * The first step that fails ends the parsing with an empty result, so the order of the steps, with
 * the caller's checks between them, decides which error is met first.
 */
#include "CommandArguments.h"

#include "CliTexts.h"

#include "core/app/ProgramEnvironment.h"

std::optional<ProjectArguments> parseProjectArguments(CommandLine &line, const ProjectChecks &checks)
{
    ProjectArguments given;
    const std::optional<QString> project = line.file(CliTexts::NoProjectFile);
    if (!project || (checks.beforeTable && !checks.beforeTable()))
        return std::nullopt;
    given.project = *project;
    const std::optional<ProjectTable> table = line.has("table") ? line.table() : ProjectTable::W;
    if (!table || (line.has("rows") && !line.rows(given.rows)))
        return std::nullopt;
    given.table = *table;
    if (checks.beforeLang && !checks.beforeLang(given))
        return std::nullopt;
    const std::optional<quint8> lang = line.has("lang") ? line.lang() : LangEnglish;
    if (!lang)
        return std::nullopt;
    given.lang = *lang;
    // Set last, so a refused argument returns before this change.
    line.environment().setLanguage(given.lang);
    return given;
}

std::optional<int> parseMeterArguments(CommandLine &line)
{
    const std::optional<quint8> lang = line.lang();
    // After a refused language the wait is not read at all.
    const std::optional<int> waitSeconds = lang ? line.wait() : std::nullopt;
    if (waitSeconds)
        line.environment().setLanguage(*lang);
    return waitSeconds;
}
