#pragma once

#include <QStringList>

// hygo-cli coef read|write|default --sensor TYPE FILE.bin: the meter's coefficient table of one
// sensor type to or from a coefficients file, or the built-in defaults into the file.
int runCoef(const QStringList &args);
// hygo-cli names read|write|default FILE.txt: the names of the 40 user materials likewise.
int runNames(const QStringList &args);
