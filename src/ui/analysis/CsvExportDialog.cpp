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
    m_wholeButton = new QRadioButton(WholeTable.text(), this);
    m_selectedButton = new QRadioButton(SelectedRows.text(), this);
    m_selectedButton->setEnabled(hasSelection);
    (hasSelection ? m_selectedButton : m_wholeButton)->setChecked(true);

    m_separatorBox = new QComboBox(this);
    const QChar byLocale = csvSeparatorForLocale(QLocale());
    m_separatorBox->addItem(SeparatorLocale.text().arg(byLocale), byLocale);
    m_separatorBox->addItem(SeparatorComma.text(), QChar(u','));
    m_separatorBox->addItem(SeparatorSemicolon.text(), QChar(u';'));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(Separator.text(), m_separatorBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_wholeButton);
    layout->addWidget(m_selectedButton);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

CsvExportChoice CsvExportDialog::choice() const
{
    return {m_selectedButton->isChecked(), m_separatorBox->currentData().toChar()};
}
