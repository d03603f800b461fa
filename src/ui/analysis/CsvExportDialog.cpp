#include "ui/analysis/CsvExportDialog.h"

#include "ui/analysis/AnalysisTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace AnalysisTexts;

CsvExportDialog::CsvExportDialog(bool hasSelection, quint8 lang, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExportCsv"));
    setWindowTitle(ExportTitle[lang]);
    m_wholeButton = new QRadioButton(WholeTable[lang], this);
    m_selectedButton = new QRadioButton(SelectedRows[lang], this);
    m_selectedButton->setEnabled(hasSelection);
    (hasSelection ? m_selectedButton : m_wholeButton)->setChecked(true);

    m_separatorBox = new QComboBox(this);
    const QChar byLocale = csvSeparatorForLocale(QLocale());
    m_separatorBox->addItem(SeparatorLocale[lang].arg(byLocale), byLocale);
    m_separatorBox->addItem(SeparatorComma[lang], QChar(u','));
    m_separatorBox->addItem(SeparatorSemicolon[lang], QChar(u';'));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(Separator[lang], m_separatorBox);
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
