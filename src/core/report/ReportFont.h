#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// The report asks for Arial. Where Arial is missing, Liberation Sans has the same metrics, so the
// columns and line breaks come out as laid out; DejaVu Sans is the last resort.
QString reportFontFamily();

// The report face at `points` for text laid out in report units (1/96 inch): on a device of another
// resolution the size is corrected so that a painter scaled to report units draws it at its size.
// Hinting is off, so that the layout does not depend on the resolution.
QFont reportFont(double points, bool bold, int deviceDpi = 96);

// A paint device of 96 dots per inch, on which the report measures its texts.
QPaintDevice *reportMeasureDevice();
