#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>

#include <array>

class QPaintDevice;

// The measures of the report face at one size, in report units: what the layout and the painter
// ask of a font for every cell, kept once per size.
class ReportMetrics
{
public:
    // `device` measures the text and must outlive the metrics.
    ReportMetrics(const QFont &font, QPaintDevice *device);

    const QFont &font() const { return m_font; }
    const QFontMetricsF &metrics() const { return m_metrics; }
    QPaintDevice *device() const { return m_device; }
    double lineSpacing() const { return m_metrics.lineSpacing(); }
    // The width of a line of text. Latin and Cyrillic text is summed from each character's advance,
    // which is much cheaper than shaping the text and differs from it only by kerning.
    double width(QStringView text) const;
    // The advance of one character; negative for characters outside Latin and Cyrillic, whose
    // width only shaping tells.
    double advance(QChar c) const;

private:
    static constexpr char16_t CachedChars = 0x500;

    QFont m_font;
    QPaintDevice *m_device;
    QFontMetricsF m_metrics;
    mutable std::array<float, CachedChars> m_advances;
};
