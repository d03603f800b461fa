#include "core/materials/CoefText.h"

#include <QLocale>

#include <cmath>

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
    bool ok = false;
    const float value = QLocale().toFloat(text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}
