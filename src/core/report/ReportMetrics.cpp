#include "core/report/ReportMetrics.h"

#include "core/report/ReportFont.h"

#include <map>
#include <memory>

ReportMetrics::ReportMetrics(double points, bool bold)
    : m_font(reportFont(points, bold))
    , m_metrics(m_font, reportMeasureDevice())
{
    m_advances.fill(-1);
}

const ReportMetrics &ReportMetrics::of(double points, bool bold)
{
    static std::map<std::pair<double, bool>, std::unique_ptr<ReportMetrics>> cache;
    std::unique_ptr<ReportMetrics> &entry = cache[{points, bold}];
    if (!entry)
        entry = std::make_unique<ReportMetrics>(points, bold);
    return *entry;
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
        if (a < 0)
            return m_metrics.horizontalAdvance(text.toString());
        sum += a;
    }
    return sum;
}
