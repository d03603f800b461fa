#pragma once

#include <QString>

// n followed by the word for records in the interface language, with the Russian plural forms:
// 1 and 21 "запись", 2 to 4 and 22 "записи", 0, 5 to 20 and 25 "записей".
QString recordsText(qint64 n, quint8 lang);
