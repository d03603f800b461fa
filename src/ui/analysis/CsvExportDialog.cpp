/*
 * Builds the form that asks how a CSV export is to be written and turns its state back into a
 * CsvExportChoice. The constructor lays out the widgets and presets them from the suggested
 * choice; after the dialog closes, choice() reads the same widgets. No separate copy of the answer
 * is kept, so the widgets are the only state.
 */
#include "ui/analysis/CsvExportDialog.h"

#include "ui/analysis/AnalysisTexts.h"
#include "ui/common/SecondaryWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace AnalysisTexts;

CsvExportDialog::CsvExportDialog(const CsvExportChoice &suggested, bool hasSelection, quint8 lang,
                                 QWidget *parent)
    : QDialog(parent, secondaryWindowFlags(WindowSizing::Fixed))
{
    setObjectName(QStringLiteral("frmExportCsv"));
    setWindowTitle(ExportTitle[lang]);
    m_wholeButton = new QRadioButton(WholeTable[lang], this);
    m_selectedButton = new QRadioButton(SelectedRows[lang], this);
    // A suggestion of selected rows counts only if there is a selection; otherwise the whole table
    // is ticked, so the disabled button never starts out checked.
    m_selectedButton->setEnabled(hasSelection);
    (hasSelection && suggested.selectedRows ? m_selectedButton : m_wholeButton)->setChecked(true);

    m_separatorBox = new QComboBox(this);
    m_separatorBox->addItem(SeparatorComma[lang], QChar(u','));
    m_separatorBox->addItem(SeparatorSemicolon[lang], QChar(u';'));
    // The items carry the QChar itself as data, so the preset is found by value here and choice()
    // reads it back, whatever the language of the label.
    m_separatorBox->setCurrentIndex(m_separatorBox->findData(suggested.separator));

    m_datesBox = new QComboBox(this);
    m_datesBox->addItem(DatesIso[lang], false);
    m_datesBox->addItem(DatesShown[lang], true);
    m_datesBox->setCurrentIndex(suggested.shownDates ? 1 : 0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(Separator[lang], m_separatorBox);
    form->addRow(DatesAndTimes[lang], m_datesBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_wholeButton);
    layout->addWidget(m_selectedButton);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The layout keeps the dialog at its size hint, so it grows with longer texts and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CsvExportChoice CsvExportDialog::choice() const
{
    return {m_selectedButton->isChecked(), m_separatorBox->currentData().toChar(),
            m_datesBox->currentData().toBool()};
}
