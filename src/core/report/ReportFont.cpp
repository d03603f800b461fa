/*
 * Supplies the report's font and a 96 dpi device to measure it on. The family and the device are
 * made on first use and kept until the program ends, so the device pointer stays valid and is not
 * the caller's to delete.
 */
#include "core/report/ReportFont.h"

#include <QFontDatabase>
#include <QImage>

QString reportFontFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *name : {"Arial", "Liberation Sans", "DejaVu Sans"})
            if (installed.contains(QLatin1String(name)))
                return QString::fromLatin1(name);
        return QStringLiteral("Sans Serif");
    }();
    return family;
}

QFont reportFont(double points, bool bold, int deviceDpi)
{
    QFont font(reportFontFamily());
    // For a 600 dpi device 10 points become 1.6, which the painter's scale of 6.25 brings back to
    // 10.
    font.setPointSizeF(points * 96.0 / std::max(deviceDpi, 1));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

QPaintDevice *reportMeasureDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        constexpr int DotsPerMeter = 3780; // 96 dots per inch
        image.setDotsPerMeterX(DotsPerMeter);
        image.setDotsPerMeterY(DotsPerMeter);
        return image;
    }();
    return &device;
}
