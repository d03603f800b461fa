#pragma once

#include <QString>

#include <optional>

// A coefficient as the editor shows it: "0.000e+00" (four significant digits, a signed exponent of
// two digits or more) with the decimal separator of the user's locale.
QString coefToText(float value);

// The locale's own reading of a cell, as single precision; nothing when the text is no number.
std::optional<float> textToCoef(const QString &text);
