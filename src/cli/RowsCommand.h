#pragma once

#include <QStringList>

// hygo-cli sort, delete and copy: the table row commands on a project file. Exit codes: 0 done,
// 1 failed, 2 usage.
int RunSort(const QStringList &args);
int RunDelete(const QStringList &args);
int RunCopy(const QStringList &args);
