/*
 * Holds a table's rows and headings and tells the attached views about each change. Callers' row
 * numbers start at 1, while the vector and the model indexes start at 0, hence the shifts by one
 * throughout. There is at least one row at all times, blank when the table is empty. Changes made
 * between beginFill and endFill are silent, and the reset that encloses them makes the views read
 * everything again.
 */
#include "core/tables/GridModel.h"

// The column count is capped because a GridRow keeps no more than MaxColumns cells.
GridModel::GridModel(int columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::min(columns, GridRow::MaxColumns))
    , m_rows(1)
{
    for (int i = 0; i < m_columns; ++i)
        m_headings.append(QString());
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    return m_rows[size_t(index.row())].cell(index.column()).toString();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_headings.value(section);
    return QString::number(section + 1);
}

void GridModel::setHeading(int column, const QString &text)
{
    if (column < 0 || column >= m_columns || m_headings[column] == text)
        return;
    m_headings[column] = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QString GridModel::cellAt(int column, int row) const
{
    if (row == 0)
        return heading(column);
    if (row < 1 || row > int(m_rows.size()))
        return {};
    return m_rows[size_t(row - 1)].cell(column).toString();
}

bool GridModel::isEmptyTable() const
{
    // A lone row counts as blank by its first cell alone, so a record's row needs text there or
    // the next addLine overwrites it.
    return m_rows.size() == 1 && m_rows.front().cell(0).isEmpty();
}

void GridModel::addLine(GridRow row)
{
    const bool signal = m_fillDepth == 0;
    if (isEmptyTable()) {
        m_rows.front() = std::move(row);
        if (signal)
            Q_EMIT dataChanged(index(0, 0), index(0, m_columns - 1));
        return;
    }
    const int at = int(m_rows.size());
    // Qt requires this call before the rows change and endInsertRows after it.
    if (signal)
        beginInsertRows({}, at, at);
    m_rows.push_back(std::move(row));
    if (signal)
        endInsertRows();
}

void GridModel::setRow(int row, GridRow cells)
{
    if (row < 1 || row > int(m_rows.size()))
        return;
    m_rows[size_t(row - 1)] = std::move(cells);
    if (m_fillDepth == 0)
        Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, m_columns - 1));
}

void GridModel::reorderRows(int first, const std::vector<int> &order)
{
    const int count = int(order.size());
    if (count == 0 || first < 1 || first - 1 + count > int(m_rows.size()))
        return;
    // The rows are moved out first so that none is overwritten before it is read. The order must
    // name each offset from 0 to count - 1 once: with first 3 and order 2, 0, 1, rows 3, 4 and 5
    // take the cells of rows 5, 3 and 4.
    std::vector<GridRow> moved;
    moved.reserve(order.size());
    for (int i : order)
        moved.push_back(std::move(m_rows[size_t(first - 1 + i)]));
    std::move(moved.begin(), moved.end(), m_rows.begin() + (first - 1));
    if (m_fillDepth == 0)
        Q_EMIT dataChanged(index(first - 1, 0), index(first - 2 + count, m_columns - 1));
}

void GridModel::clearGrid()
{
    if (m_fillDepth == 0)
        beginResetModel();
    m_rows.assign(1, GridRow());
    // Assigning keeps the old capacity, so this asks for the memory of a large table to be given
    // back.
    m_rows.shrink_to_fit();
    if (m_fillDepth == 0)
        endResetModel();
}

void GridModel::reserveRows(qint64 rows)
{
    // A hint only: a huge file must not turn into a huge allocation before its records are read.
    constexpr qint64 MaxReserve = 1'000'000;
    m_rows.reserve(m_rows.size() + size_t(std::clamp<qint64>(rows, 0, MaxReserve)));
}

void GridModel::beginFill()
{
    // Fills may nest: only the outermost pair opens and closes the reset, so each beginFill needs
    // its endFill.
    if (m_fillDepth++ == 0)
        beginResetModel();
}

void GridModel::endFill()
{
    if (m_fillDepth > 0 && --m_fillDepth == 0)
        endResetModel();
}

QString GridModel::rowsText(int first, int last) const
{
    QString text;
    // The range is clamped to the existing rows, so the heading row is never copied and a range
    // outside the table gives an empty text.
    for (int r = std::max(first, 1); r <= std::min(last, int(m_rows.size())); ++r) {
        const GridRow &row = m_rows[size_t(r - 1)];
        for (int c = 0; c < m_columns; ++c) {
            if (c > 0)
                text += u'\t';
            text += row.cell(c);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}
