#include "core/tables/GridRow.h"

#include <limits>

void GridRow::writeNumber(quint64 n, int minDigits)
{
    char16_t digits[24];
    int at = 24;
    do {
        digits[--at] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n != 0 && at > 0);
    while (24 - at < minDigits && at > 0)
        digits[--at] = u'0';
    m_text.append(QStringView(digits + at, 24 - at));
}

void GridRow::endCell()
{
    const qsizetype begin = m_count == 0 ? 0 : m_ends[m_count - 1];
    if (m_count >= MaxColumns) {
        m_text.truncate(begin);
        return;
    }
    // Cells are short texts made from record fields; a row can never come near the offset limit,
    // but a cell that would pass it is cut rather than wrapped.
    m_text.truncate(std::min<qsizetype>(m_text.size(), std::numeric_limits<quint16>::max()));
    m_ends[m_count++] = quint16(m_text.size());
}

QStringView GridRow::cell(int column) const
{
    if (column < 0 || column >= m_count)
        return {};
    const quint16 begin = column == 0 ? 0 : m_ends[column - 1];
    return QStringView(m_text).mid(begin, m_ends[column] - begin);
}
