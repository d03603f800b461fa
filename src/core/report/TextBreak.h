#pragma once

#include <QStringList>
#include <QStringView>

class ReportMetrics;

// The lines a text prints in a cell `width` report units wide: every line feed starts a line, and
// with word wrap a line too long breaks between words: after a blank, or after ',', '-' or '/'
// inside a word. Only a single word wider than the line is broken inside. Carriage returns are
// dropped.
QStringList breakText(const QString &text, const ReportMetrics &metrics, double width, bool wordWrap);

// The width of the widest word of a text, the pieces that breakText never breaks unless it must.
double widestWord(QStringView text, const ReportMetrics &metrics);
