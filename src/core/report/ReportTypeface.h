#pragma once

#include "core/report/ReportMetrics.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <map>
#include <memory>
#include <utility>

class QPaintDevice;

// The report's face and the measures of its sizes, kept by whoever lays out or draws a report so
// that each size is measured once per job.
// The report asks for Arial. Where Arial is missing, Liberation Sans has the same metrics, so the
// columns and line breaks come out as laid out; DejaVu Sans is the last resort.
class ReportTypeface
{
public:
    ReportTypeface();
    ReportTypeface(const ReportTypeface &) = delete;
    ReportTypeface &operator=(const ReportTypeface &) = delete;

    const QString &family() const { return m_family; }

    // The face at `points` for text laid out in report units (1/96 inch): on a device of another
    // resolution the size is corrected so that a painter scaled to report units draws it at its
    // size. Hinting is off, so that the layout does not depend on the resolution.
    QFont font(double points, bool bold, int deviceDpi = 96) const;

    // The measures of a size and weight on a 96 dots per inch device, made on first use.
    const ReportMetrics &metrics(double points, bool bold);

private:
    QString m_family;
    QImage m_measureDevice;
    std::map<std::pair<double, bool>, std::unique_ptr<ReportMetrics>> m_metrics;
};
