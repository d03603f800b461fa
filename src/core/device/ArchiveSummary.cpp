/*
 * Joins the counts into one bracketed line; only the second read count goes through recordsText(),
 * which adds the word for records, so the other three stay bare numbers.
 */
#include "core/device/ArchiveSummary.h"

#include "core/device/DeviceMessages.h"
#include "core/tables/IntakeCounts.h"
#include "core/tables/RecordsText.h"

namespace {

const TextPair AddedText{", добавлено ", ", added "};

} // namespace

QString archiveSummaryText(const IntakeCounts &c, quint8 lang)
{
    return deviceMessageText(DeviceMessage::DataRead, lang) + QStringLiteral(" (") + QString::number(c.RdW) +
           QStringLiteral(" + ") + recordsText(c.RdGrad, lang) + AddedText[lang] + QString::number(c.AddW) +
           QStringLiteral(" + ") + QString::number(c.AddGrad) + QLatin1Char(')');
}
