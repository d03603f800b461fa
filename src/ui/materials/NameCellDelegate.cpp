/*
 * Limits the line editor of a name cell to NameLength characters and passes its refusal of input
 * on as nameTooLong; an editor of another kind is returned unchanged.
 */
#include "ui/materials/NameCellDelegate.h"

#include "core/materials/MaterialTables.h"

#include <QLineEdit>

QWidget *NameCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setMaxLength(NameLength);
        connect(line, &QLineEdit::inputRejected, this, &NameCellDelegate::nameTooLong);
    }
    return editor;
}
