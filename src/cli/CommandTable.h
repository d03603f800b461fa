#pragma once

#include "CommandDescription.h"

// hygo-cli's subcommands, in the order that the usage lists them.
std::span<const CommandDescription> cliCommands();

// The options that hygo-cli itself takes before the subcommand.
std::span<const CommandOption> toolOptions();
