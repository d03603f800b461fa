#pragma once

#include <QStyledItemDelegate>

// The editor of a name cell: it takes no character past the meter's limit, and says when it refused one.
class NameCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

Q_SIGNALS:
    void nameTooLong();
};
