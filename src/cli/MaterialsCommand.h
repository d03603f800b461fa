#pragma once

class CommandLine;

// hygo-cli coef: the meter's coefficient table of one sensor type to or from a coefficients file, or
// the built-in defaults into the file.
int runCoef(CommandLine &line);
// hygo-cli names: the names of the 40 user materials likewise.
int runNames(CommandLine &line);
