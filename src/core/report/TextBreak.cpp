#include "core/report/TextBreak.h"

#include "core/report/ReportMetrics.h"

#include <QTextLayout>

namespace {

void breakParagraph(const QString &paragraph, const ReportMetrics &metrics, double width, QStringList &lines)
{
    QTextLayout layout(paragraph, metrics.font(), metrics.device());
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

QString withoutTrailingBlanks(QStringView text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text.toString();
}

// The same breaking for Latin and Cyrillic text from the cached advances, without a layout: after
// the last blank that fits, or inside a word longer than the line. Blanks at a break hang in the
// margin, as in a text layout. False when a character's width needs shaping.
bool breakPlain(const QString &paragraph, const ReportMetrics &metrics, double width, QStringList &lines)
{
    for (const QChar c : paragraph)
        if (metrics.advance(c) < 0)
            return false;
    qsizetype start = 0;
    while (start < paragraph.size()) {
        double used = 0;
        qsizetype afterBlank = -1;
        qsizetype i = start;
        for (; i < paragraph.size(); ++i) {
            const double a = metrics.advance(paragraph[i]);
            if (paragraph[i].isSpace()) {
                used += a;
                afterBlank = i + 1;
                continue;
            }
            if (used + a > width && i > start)
                break;
            used += a;
        }
        const qsizetype end = i >= paragraph.size() ? i : afterBlank > start ? afterBlank : i;
        lines.append(withoutTrailingBlanks(QStringView(paragraph).mid(start, end - start)));
        start = end;
    }
    return true;
}

} // namespace

QStringList breakText(const QString &text, const ReportMetrics &metrics, double width, bool wordWrap)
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
        else if (!breakPlain(paragraph, metrics, std::max(width, 1.0), lines))
            breakParagraph(paragraph, metrics, std::max(width, 1.0), lines);
    }
    return lines;
}
