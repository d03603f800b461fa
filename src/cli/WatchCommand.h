#pragma once

class CommandLine;

// hygo-cli watch: a station that reads every meter plugged in into one project.
int runWatch(CommandLine &line);
