#pragma once

#include <QString>

#include <optional>

// The program's version as the About box and `hygo-cli --version` show it: the file version (the
// project version and the build number, "1.3.2.7") and the build date.
QString fileVersion();
// The build date in the compiler's form, "Aug 10 2020" (the day may be blank-padded). Fixed by
// SOURCE_DATE_EPOCH when that is set, so that builds can be reproduced.
QString buildDate();

// " от 10 августа 2020 г." or ", Aug 10 2020"; nothing when the date lacks its month, day or year.
std::optional<QString> buildDateText(const QString &buildDate, quint8 lang);
// "Версия 1.3.2.7 от 10 августа 2020 г." or "Version 1.3.2.7, Aug 10 2020"; nothing as above.
std::optional<QString> versionText(const QString &fileVersion, const QString &buildDate, quint8 lang);
// The text of this build in the given language.
QString programVersionText(quint8 lang);
