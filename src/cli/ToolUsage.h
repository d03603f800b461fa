#pragma once

#include <QByteArray>

// hygo-cli's usage: every subcommand's usage line, the tool's options and the list of the commands.
QByteArray toolUsageText();
