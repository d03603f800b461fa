/*
 * Measures text by adding up character advances, each asked of the font once and then kept in a
 * table.
 */
#include "core/report/ReportMetrics.h"

ReportMetrics::ReportMetrics(const QFont &font, QPaintDevice *device)
    : m_font(font)
    , m_device(device)
    , m_metrics(m_font, device)
{
    // A negative entry means not measured yet.
    m_advances.fill(-1);
}

double ReportMetrics::advance(QChar c) const
{
    if (c.unicode() >= CachedChars)
        return -1;
    float &advance = m_advances[c.unicode()];
    if (advance < 0)
        advance = float(m_metrics.horizontalAdvance(c));
    return advance;
}

double ReportMetrics::width(QStringView text) const
{
    double sum = 0;
    for (const QChar c : text) {
        const double a = advance(c);
        // One character outside the table sends the whole text to the font metrics, and the sum so
        // far is dropped.
        if (a < 0)
            return m_metrics.horizontalAdvance(text.toString());
        sum += a;
    }
    return sum;
}
