#include "core/device/ArchiveSummary.h"

#include "core/device/DeviceMessages.h"
#include "core/tables/IntakeCounts.h"
#include "core/tables/RecordsText.h"

namespace {

const TextPair AddedText{", добавлено ", ", added "};

} // namespace

QString archiveSummaryText(const IntakeCounts &c)
{
    return deviceMessageText(DeviceMessage::DataRead) + QStringLiteral(" (") + QString::number(c.RdW) +
           QStringLiteral(" + ") + recordsText(c.RdGrad) + AddedText.text() + QString::number(c.AddW) +
           QStringLiteral(" + ") + QString::number(c.AddGrad) + QLatin1Char(')');
}
