#include "core/report/TextBreak.h"

#include "core/report/ReportMetrics.h"

#include <QTextLayout>

namespace {

// A text whose summed advances pass the width by less than this share may still fit once shaped.
constexpr double NearTheEdge = 1.1;

bool isBreakMark(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('/');
}

// A line may end after character i: after a blank, or after a mark that is followed by more of
// the word ("1,5" or "north-west"), never before the first character of a line.
bool breaksAfter(QStringView text, qsizetype i)
{
    if (text[i].isSpace())
        return true;
    return isBreakMark(text[i]) && i + 1 < text.size() && !text[i + 1].isSpace();
}

QString withoutTrailingBlanks(QStringView text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text.toString();
}

// Text with characters whose width only shaping tells (neither Latin nor Cyrillic): a text layout
// breaks it at its own word boundaries.
void breakShaped(const QString &paragraph, const ReportMetrics &metrics, double width, QStringList &lines)
{
    QTextLayout layout(paragraph, metrics.font(), metrics.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(withoutTrailingBlanks(QStringView(paragraph).mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
}

// Latin and Cyrillic text from the cached advances: each line ends at the last break that fits,
// or inside a word only when the word alone is wider than the line. Blanks at a break hang in the
// margin, as in a text layout. False when a character's width needs shaping.
bool breakPlain(const QString &paragraph, const ReportMetrics &metrics, double width, QStringList &lines)
{
    for (const QChar c : paragraph)
        if (metrics.advance(c) < 0)
            return false;
    const QStringView text(paragraph);
    qsizetype start = 0;
    while (start < text.size()) {
        double used = 0;
        qsizetype lastBreak = -1;
        qsizetype i = start;
        for (; i < text.size(); ++i) {
            const double a = metrics.advance(text[i]);
            if (!text[i].isSpace()) {
                if (used + a > width && i > start)
                    break;
            }
            used += a;
            if (breaksAfter(text, i))
                lastBreak = i + 1;
        }
        const qsizetype end = i >= text.size() ? i : lastBreak > start ? lastBreak : i;
        lines.append(withoutTrailingBlanks(text.mid(start, end - start)));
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
        // layout. Near the edge the shaped width decides; shaping narrows a text by far less than a
        // tenth, and shaping a long paragraph whole would cost many times its size in time and memory.
        const double summed = wordWrap && !paragraph.isEmpty() ? metrics.width(paragraph) : 0;
        if (summed <= width - 1 ||
            (summed <= width * NearTheEdge && metrics.metrics().horizontalAdvance(paragraph) <= width))
            lines.append(paragraph);
        else if (!breakPlain(paragraph, metrics, std::max(width, 1.0), lines))
            breakShaped(paragraph, metrics, std::max(width, 1.0), lines);
    }
    return lines;
}

double widestWord(QStringView text, const ReportMetrics &metrics)
{
    double widest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size() || text[i] == QLatin1Char('\n') || breaksAfter(text, i);
        if (!end)
            continue;
        // The word with its mark, without the blank or line end that closes it.
        const qsizetype stop = i < text.size() && isBreakMark(text[i]) ? i + 1 : i;
        if (stop > start)
            widest = std::max(widest, metrics.width(text.mid(start, stop - start)));
        start = i + 1;
    }
    return widest;
}
