#include "core/materials/CoefText.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// The largest float as coefToText shows it ("3.403e+38"), which rounds beyond the float's range.
constexpr double LargestShown = 3.403e38;

} // namespace

QString coefToText(float value)
{
    // printf's "%.3e" is exactly the mantissa and exponent shape wanted; only the separator is local.
    QString text = QString::asprintf("%.3e", double(value));
    if (std::isfinite(value))
        text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

std::optional<float> textToCoef(const QString &text)
{
    // The C locale knows no group separator, so "1,000" cannot pass for a thousand.
    const QString pointed = QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
    const QLocale c = QLocale::c();
    bool ok = false;
    const float direct = c.toFloat(pointed, &ok);
    if (ok && std::isfinite(direct))
        return direct;
    // What single precision refuses may still be a value it holds: the largest floats are shown
    // rounded up past its range, and the tiniest round to its smallest steps.
    const double value = c.toDouble(pointed, &ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > LargestShown)
        return std::nullopt;
    constexpr float Largest = std::numeric_limits<float>::max();
    return std::abs(value) > double(Largest) ? std::copysign(Largest, float(value)) : float(value);
}
