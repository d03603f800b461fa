#pragma once

#include "CommandLine.h"

#include "core/lang/LangIndex.h"

#include <functional>

// What the commands on a project file take before they open it.
struct ProjectArguments
{
    QString project;
    ProjectTable table = ProjectTable::W;
    std::optional<RowRange> rows;
    quint8 lang = LangEnglish;
};

// A command's own checks among the shared ones, each false after a usage error (said): `beforeTable`
// right after the project file, `beforeLang` once the rows are known.
struct ProjectChecks
{
    std::function<bool()> beforeTable = {};
    std::function<bool(const ProjectArguments &)> beforeLang = {};
};

// The project file, then --table, --rows and --lang as far as the command takes them (the moisture
// table, all rows and English when it does not), with the command's checks in their places; the
// messages are then in that language. Nothing after a usage error, already said.
std::optional<ProjectArguments> parseProjectArguments(CommandLine &line, const ProjectChecks &checks = {});

// The meter commands' --lang and then --wait, the messages then in that language: the seconds to look
// for the meter, nothing after a usage error, already said.
std::optional<int> parseMeterArguments(CommandLine &line);
