#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>

// The cell texts of one table row, kept as one string with the end of each cell: a table of
// 100,000 rows then costs one allocation per row instead of one per cell.
class GridRow
{
public:
    static constexpr int MaxColumns = 9;

    GridRow() = default;

    // Appends the next cell; cells past MaxColumns are dropped.
    void append(QStringView cell)
    {
        write(cell);
        endCell();
    }
    // Building a row piece by piece: text goes to the open cell until endCell().
    void write(QStringView part) { m_text.append(part); }
    void write(QChar c) { m_text.append(c); }
    // `n` in decimal with at least `minDigits` digits.
    void writeNumber(quint64 n, int minDigits = 1);
    void endCell();
    void reserve(qsizetype chars) { m_text.reserve(chars); }
    // Gives back the room a reserve left unused.
    void squeeze() { m_text.squeeze(); }
    int size() const { return m_count; }
    // The text of a column; empty past the last cell.
    QStringView cell(int column) const;

    friend bool operator==(const GridRow &, const GridRow &) = default;

private:
    QString m_text;
    std::array<quint16, MaxColumns> m_ends{};
    quint8 m_count = 0;
};
