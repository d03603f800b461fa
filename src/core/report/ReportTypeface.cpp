/*
 * Chooses the installed family when constructed, then makes fonts from it and keeps one
 * ReportMetrics per size and weight. The kept metrics point to the measure device held in the same
 * object, so they must not outlive it.
 */
#include "core/report/ReportTypeface.h"

#include <QFontDatabase>

namespace {

QString installedReportFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const char *name : {"Arial", "Liberation Sans", "DejaVu Sans"})
        if (installed.contains(QLatin1String(name)))
            return QString::fromLatin1(name);
    return QStringLiteral("Sans Serif");
}

QImage measureDevice()
{
    QImage image(1, 1, QImage::Format_RGB32);
    constexpr int DotsPerMeter = 3780; // 96 dots per inch
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    return image;
}

} // namespace

ReportTypeface::ReportTypeface()
    : m_family(installedReportFamily())
    , m_measureDevice(measureDevice())
{}

QFont ReportTypeface::font(double points, bool bold, int deviceDpi) const
{
    QFont font(m_family);
    // The size shrinks as the resolution grows: 12 points at 192 dpi are set as 6, and the
    // painter's scale of 2 restores them.
    font.setPointSizeF(points * 96.0 / std::max(deviceDpi, 1));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

const ReportMetrics &ReportTypeface::metrics(double points, bool bold)
{
    // The metrics sit behind a pointer, so a returned reference stays valid while further sizes
    // are added; drawReportPage holds one from cell to cell.
    std::unique_ptr<ReportMetrics> &entry = m_metrics[{points, bold}];
    if (!entry)
        entry = std::make_unique<ReportMetrics>(font(points, bold), &m_measureDevice);
    return *entry;
}
