/*
 * Converts column widths between pixels and shares of the usable width, and stores the shares one
 * entry per column. Pixels become shares through widthSharesOf(), and columnWidths() turns shares
 * back into pixels for whatever width the table then has.
 */
#include "core/settings/WidthShares.h"

#include "core/settings/Settings.h"

#include <algorithm>

int defaultWidthShare(int columnCount)
{
    // Adding 0.5 before the cut rounds to nearest: 7 columns give 14285.71, stored as 14286.
    return columnCount > 0 ? int(double(WidthShareUnits) / columnCount + 0.5) : 0;
}

int usableWidth(int clientWidth, int columnCount)
{
    return clientWidth - (columnCount + 2);
}

QList<int> columnWidths(const QList<int> &shares, int usableWidth)
{
    // Exact widths in units of 1/100000 pixel, so that the carried fractions never drift.
    QList<int> widths;
    widths.reserve(shares.size());
    qint64 remainder = 0;
    for (const int share : shares) {
        // The product needs 64 bits: a full share of 100000 passes the range of int from 21475
        // pixels on.
        const qint64 exact = qint64(share) * usableWidth;
        int width = int(exact / WidthShareUnits);
        remainder += exact % WidthShareUnits;
        // Two shares of 50000 over 101 pixels: the first column gets 50 and leaves half a pixel,
        // and the second gets 50 plus the now complete pixel, 51.
        width += int(remainder / WidthShareUnits);
        remainder %= WidthShareUnits;
        widths.append(std::max(width, 0));
    }
    return widths;
}

QList<int> widthSharesOf(const QList<int> &widths, int usableWidth)
{
    QList<int> shares;
    if (usableWidth <= 0)
        return shares;
    shares.reserve(widths.size());
    for (const int width : widths)
        shares.append(int(double(width) / usableWidth * WidthShareUnits + 0.5));
    return shares;
}

QList<int> readWidthShares(const Settings &settings, const QByteArray &prefix, const QList<int> &defaults)
{
    QList<int> shares;
    for (qsizetype i = 0; i < defaults.size(); ++i)
        shares.append(settings.readInteger("FormMain", prefix + QByteArray::number(i), defaults[i]));
    return shares;
}

void writeWidthShares(Settings &settings, const QByteArray &prefix, const QList<int> &shares)
{
    for (int i = 0; i < shares.size(); ++i)
        settings.writeInteger("FormMain", prefix + QByteArray::number(i), shares[i]);
}
