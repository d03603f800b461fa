#include "core/tables/RecordsText.h"
#include "core/lang/LangIndex.h"

QString recordsText(qint64 n, quint8 lang)
{
    const QString number = QString::number(n);
    if (lang == LangEnglish)
        return number + QStringLiteral(" records");
    // Remainders keep the sign of n, so a negative count takes the general form.
    const qint64 r = n % 100;
    if (r >= 5 && r <= 20)
        return number + QStringLiteral(" записей");
    switch (r % 10) {
    case 1: return number + QStringLiteral(" запись");
    case 2:
    case 3:
    case 4: return number + QStringLiteral(" записи");
    default: return number + QStringLiteral(" записей");
    }
}
