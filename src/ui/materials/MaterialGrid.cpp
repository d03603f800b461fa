/*
 * Sets up a table that shows all its rows without scrolling and tells the user's edits from the
 * program's. itemChanged fires for both, so setText() and markInvalid() raise m_filling around
 * their changes and `typed` goes out only while it is down. A handler of `typed` may therefore
 * write the cell back through setText() without setting off another round.
 */
#include "ui/materials/MaterialGrid.h"

#include <QApplication>
#include <QHeaderView>

MaterialGrid::MaterialGrid(const QString &objectName, int rows, const QStringList &headings, QWidget *parent)
    : QTableWidget(rows, int(headings.size()), parent)
{
    setObjectName(objectName);
    // The fixed column widths were made for a small font: "-4.010e-02" must fit in 70 pixels.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    horizontalHeader()->setFont(small);
    setHorizontalHeaderLabels(headings);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight + 1);
    horizontalHeader()->setFixedHeight(RowHeight + 1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(16);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // For 20 rows this is 19 x 21 + 5 = 404 pixels; being fixed, it also wins over a height given
    // later by setGeometry().
    setFixedHeight(heightFor(rows));
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling)
            Q_EMIT typed(item->row(), item->column(), item->text());
    });
}

void MaterialGrid::setText(int row, int column, const QString &text, bool editable, bool number)
{
    m_filling = true;
    // Cells come into being on their first setText(); until then text() returns an empty string
    // and markInvalid() does nothing.
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(text);
    // A cell that is not editable can still be selected.
    cell->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cell->setTextAlignment(number ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                  : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    m_filling = false;
}

QString MaterialGrid::text(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void MaterialGrid::markInvalid(int row, int column, bool invalid)
{
    QTableWidgetItem *cell = item(row, column);
    if (!cell)
        return;
    m_filling = true;
    // A default brush takes the red off again and lets the table's own background through. A
    // background change raises itemChanged too, hence the flag.
    cell->setBackground(invalid ? QBrush(QColor(255, 160, 160)) : QBrush());
    m_filling = false;
}

void MaterialGrid::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    // The cell editor is part of the grid; only leaving for another control counts.
    const QWidget *now = QApplication::focusWidget();
    // No focus widget at all, as when another program comes to the front, also counts as leaving.
    if (!now || !isAncestorOf(now))
        clearSelection();
}
