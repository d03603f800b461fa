#pragma once

#include "core/analysis/CsvExport.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

// The choices of an export to CSV: the whole table or its selected rows, the separator with its
// decimal mark, and ISO 8601 dates or the table's own. Object name "frmExportCsv".
class CsvExportDialog : public QDialog
{
    Q_OBJECT

public:
    // Starts from `suggested`; the selected rows can be chosen only when `hasSelection`. Its texts are
    // in `lang`.
    CsvExportDialog(const CsvExportChoice &suggested, bool hasSelection, quint8 lang,
                    QWidget *parent = nullptr);

    CsvExportChoice choice() const;

    QRadioButton *m_wholeButton;
    QRadioButton *m_selectedButton;
    QComboBox *m_separatorBox;
    QComboBox *m_datesBox;
};
