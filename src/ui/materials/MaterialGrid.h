#pragma once

#include <QTableWidget>

// A material editor's grid: the heading row is the header, every row 18 pixels plus its line, no
// scroll bars (the grid is as tall as its rows), and leaving it clears its selection.
class MaterialGrid : public QTableWidget
{
    Q_OBJECT

public:
    MaterialGrid(const QString &objectName, int rows, const QStringList &headings, QWidget *parent);

    static constexpr int RowHeight = 18;
    // (row height + 1) x rows, heading row included, + 5: a grid that shows all its rows.
    static int heightFor(int rows) { return (RowHeight + 1) * (rows + 1) + 5; }

    // Sets a cell without counting it as typed; numbers right-aligned so their digits line up.
    void setText(int row, int column, const QString &text, bool editable, bool number = false);
    QString text(int row, int column) const;
    // A cell whose text the editor cannot take shows on a red background.
    void markInvalid(int row, int column, bool invalid);

Q_SIGNALS:
    // The user changed a cell.
    void typed(int row, int column, const QString &text);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_filling = false;
};
