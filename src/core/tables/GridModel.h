#pragma once

#include "core/tables/GridRow.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The texts of a measurement table. In the table's own terms row 0 is the heading row and records
// occupy rows 1 and on (row r shows record r - 1); an empty table has one blank row 1. The view
// shows row 0 as its horizontal header, so model row i is table row i + 1.
//
// A fill adds its rows with no per-row signal: the view hears one reset at its end.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridModel(int columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setHeading(int column, const QString &text);
    QString heading(int column) const { return m_headings.value(column); }

    // Rows including the heading row: 2 for an empty table.
    int gridRowCount() const { return int(m_rows.size()) + 1; }
    // The text of a cell, row 0 being the heading row; empty outside the table.
    QString cellAt(int column, int row) const;
    const GridRow &row(int row) const { return m_rows[size_t(row - 1)]; }
    // True when the table holds no record: two rows and an empty date cell in row 1.
    bool isEmptyTable() const;
    // The records the table shows.
    int recordRows() const { return isEmptyTable() ? 0 : gridRowCount() - 1; }

    // Appends a row, reusing the blank row 1 of an empty table.
    void addLine(GridRow row);
    // Replaces the cells of an existing row (1 and on).
    void setRow(int row, GridRow cells);
    // Puts the rows first.. in a new order: row first + i takes the cells of row first + order[i].
    // The selection stays where it was, on the rows' places.
    void reorderRows(int first, const std::vector<int> &order);
    // Empties every row below the heading and leaves the one blank row.
    void clearGrid();

    // Room for `rows` more rows, so a fill of a known file grows the table once.
    void reserveRows(qint64 rows);
    // Between these, added rows raise no signal of their own.
    void beginFill();
    void endFill();

    // Rows first..last (1 and on) as the tables copy them: cells separated by a tab, each row
    // followed by CR LF.
    QString rowsText(int first, int last) const;

private:
    int m_columns;
    QStringList m_headings;
    std::vector<GridRow> m_rows;
    int m_fillDepth = 0;
};
