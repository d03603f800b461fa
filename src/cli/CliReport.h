#pragma once

#include <QStringList>

// hygo-cli report: a table of a project as a report file, in the format of the file's extension.
int runReport(const QStringList &args);
