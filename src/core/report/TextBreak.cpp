#include "core/report/TextBreak.h"

#include "core/report/ReportFont.h"
#include "core/report/ReportMetrics.h"

#include <QTextLayout>

namespace {

void breakParagraph(const QString &paragraph, const QFont &font, double width, QStringList &lines)
{
    QTextLayout layout(paragraph, font, ReportMeasureDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        lines.append(text);
    }
    layout.endLayout();
}

} // namespace

QStringList BreakText(const QString &text, const ReportMetrics &metrics, double width, bool wordWrap)
{
    QStringList lines;
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    for (const QString &paragraph : plain.split(QLatin1Char('\n'))) {
        // Most cells hold a short text that plainly fits: summing its advances is much cheaper than a
        // layout. Near the edge the shaped width decides.
        if (!wordWrap || paragraph.isEmpty() || metrics.width(paragraph) <= width - 1 ||
            metrics.metrics().horizontalAdvance(paragraph) <= width)
            lines.append(paragraph);
        else
            breakParagraph(paragraph, metrics.font(), std::max(width, 1.0), lines);
    }
    return lines;
}
