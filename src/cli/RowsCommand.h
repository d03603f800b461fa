#pragma once

#include <QStringList>

// hygo-cli sort, delete and copy: the table row commands on a project file. Exit codes: 0 done,
// 1 failed, 2 usage.
int runSort(const QStringList &args);
int runDelete(const QStringList &args);
int runCopy(const QStringList &args);
