#pragma once

#include <QStringList>

class ReportMetrics;

// The lines a text prints in a cell `width` report units wide: every line feed starts a line, and
// with word wrap a line too long breaks at a word boundary (inside a word when one word is too
// long). Carriage returns are dropped.
QStringList breakText(const QString &text, const ReportMetrics &metrics, double width, bool wordWrap);
