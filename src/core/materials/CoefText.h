#pragma once

#include <QString>

#include <optional>

// A coefficient as the editor shows it: "0.000e+00" (four significant digits, a signed exponent of
// two digits or more) with the decimal separator of the user's locale.
QString coefToText(float value);

// A cell read as single precision, with "," or "." as the decimal mark whatever the locale (a
// Russian user types ","; a value pasted from elsewhere has "."); nothing when the text is no
// finite number within single precision.
std::optional<float> textToCoef(const QString &text);
