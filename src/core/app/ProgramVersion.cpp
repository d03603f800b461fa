/*
 * Builds the version line from compile-time constants. programVersionText passes the file version
 * and build date to versionText, which has buildDateText word the date.
 */
#include "core/app/ProgramVersion.h"

#include "core/lang/LangIndex.h"

#include <QStringList>

#include <array>

QString fileVersion()
{
    return QStringLiteral(HYGO_VERSION "." HYGO_BUILD_NUMBER);
}

QString buildDate()
{
    // The date is that of compiling this source file, so it stays the same while the file is not
    // recompiled.
    return QStringLiteral(__DATE__);
}

namespace {

constexpr std::array<const char *, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Same order as Months, since one index serves both; the blanks around each name separate day and
// year.
constexpr std::array<const char *, 12> RussianMonths = {
    " января ", " февраля ", " марта ",    " апреля ",  " мая ",    " июня ",
    " июля ",   " августа ", " сентября ", " октября ", " ноября ", " декабря ",
};

} // namespace

std::optional<QString> buildDateText(const QString &buildDate, quint8 lang)
{
    // Skipping empty parts copes with a padded day: "Aug  1 2020" splits into Aug, 1 and 2020 and
    // reads " от 1 августа 2020 г.".
    const QStringList parts = buildDate.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    const QString month = parts[0].left(3);
    const QString day = parts[1].left(2);
    const QString year = parts[2].left(4);
    if (lang == LangEnglish)
        return QStringLiteral(", %1 %2 %3").arg(month, day, year);
    // An abbreviation the list does not know reads as January, as it always has.
    const char *word = RussianMonths[0];
    for (size_t i = 0; i < Months.size(); ++i) {
        if (month == QLatin1String(Months[i]))
            word = RussianMonths[i];
    }
    return QStringLiteral(" от ") + day + QString::fromUtf8(word) + year + QStringLiteral(" г.");
}

std::optional<QString> versionText(const QString &fileVersion, const QString &buildDate, quint8 lang)
{
    const std::optional<QString> date = buildDateText(buildDate, lang);
    if (!date)
        return std::nullopt;
    return (lang == LangEnglish ? QStringLiteral("Version ") : QStringLiteral("Версия ")) + fileVersion +
           *date;
}

QString programVersionText(quint8 lang)
{
    // Falls back to the bare file version if the date cannot be split.
    return versionText(fileVersion(), buildDate(), lang).value_or(fileVersion());
}
