#include "ui/analysis/CsvExportDialog.h"

#include "ui/analysis/AnalysisTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace AnalysisTexts;

CsvExportDialog::CsvExportDialog(bool hasSelection, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExportCsv"));
    setWindowTitle(ExportTitle.text());
    rbWhole = new QRadioButton(WholeTable.text(), this);
    rbSelected = new QRadioButton(SelectedRows.text(), this);
    rbSelected->setEnabled(hasSelection);
    (hasSelection ? rbSelected : rbWhole)->setChecked(true);

    cbSeparator = new QComboBox(this);
    const QChar byLocale = csvSeparatorForLocale(QLocale());
    cbSeparator->addItem(SeparatorLocale.text().arg(byLocale), byLocale);
    cbSeparator->addItem(SeparatorComma.text(), QChar(u','));
    cbSeparator->addItem(SeparatorSemicolon.text(), QChar(u';'));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(Separator.text(), cbSeparator);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rbWhole);
    layout->addWidget(rbSelected);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

CsvExportChoice CsvExportDialog::choice() const
{
    return {rbSelected->isChecked(), cbSeparator->currentData().toChar()};
}
