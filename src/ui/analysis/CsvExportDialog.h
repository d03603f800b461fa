#pragma once

#include "core/analysis/CsvExport.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

// The choices of an export to CSV: the whole table or its selected rows, and the separator, the
// locale's by default. Object name "frmExportCsv".
class CsvExportDialog : public QDialog
{
    Q_OBJECT

public:
    // Its texts are in `lang`.
    CsvExportDialog(bool hasSelection, quint8 lang, QWidget *parent = nullptr);

    CsvExportChoice choice() const;

    QRadioButton *m_wholeButton;
    QRadioButton *m_selectedButton;
    QComboBox *m_separatorBox;
};
