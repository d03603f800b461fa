#pragma once

#include <QByteArray>
#include <QList>

class Settings;

// Column widths of the two tables, kept as each column's share of the table's usable width in units
// of 1/100000, so that they follow the window's size.

inline constexpr int WidthShareUnits = 100000;

// The equal share of a table of `columnCount` columns, rounded to the nearest unit.
int defaultWidthShare(int columnCount);

// The width the columns may take: the client width less one pixel per grid line.
int usableWidth(int clientWidth, int columnCount);

// Pixel widths of the shares; the fractions dropped by each column are carried to the next ones,
// so the widths add up to the integer part of the exact total.
QList<int> columnWidths(const QList<int> &shares, int usableWidth);

// The shares of the current pixel widths; empty when there is no usable width to measure against.
QList<int> widthSharesOf(const QList<int> &widths, int usableWidth);

// The stored shares under "<prefix><column>" in section FormMain, the default share where absent;
// as many as there are defaults.
QList<int> readWidthShares(const Settings &settings, const QByteArray &prefix, const QList<int> &defaults);
void writeWidthShares(Settings &settings, const QByteArray &prefix, const QList<int> &shares);
