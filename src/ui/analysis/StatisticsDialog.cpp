/*
 * Shows statistics as a read-only grid and puts the same figures on the clipboard on request. The
 * constructor turns the records into rows of strings once, and both the grid and the text kept for
 * copying come from those rows, so they cannot differ. The button and the keyboard shortcut both
 * end in copyStatistics().
 */
#include "ui/analysis/StatisticsDialog.h"

#include "core/lang/LangIndex.h"
#include "ui/analysis/AnalysisTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace AnalysisTexts;

StatisticsDialog::StatisticsDialog(const std::vector<MoistureStats> &stats, quint8 lang, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(StatisticsTitle[lang]);
    const std::vector<QStringList> table = statisticsTable(stats, lang, QLocale().decimalPoint());
    m_text = statisticsText(table, QStringLiteral("\r\n"));

    // The first row of the table is the heading, so front() relies on it being there even without
    // records, and the grid has one row fewer than the table.
    const QStringList &heading = table.front();
    m_statsTable = new QTableWidget(int(table.size() - 1), int(heading.size()), this);
    m_statsTable->setObjectName(QStringLiteral("StatsGrid"));
    m_statsTable->setHorizontalHeaderLabels(heading);
    m_statsTable->verticalHeader()->hide();
    m_statsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_statsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 1; r < int(table.size()); ++r) {
        for (int c = 0; c < heading.size(); ++c) {
            auto *item = new QTableWidgetItem(table[size_t(r)][c]);
            // Figures line up on their right, names and dates on their left.
            if (c >= 2 && c <= 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Table row 1 goes to grid row 0, as the heading is not a grid row. The grid takes
            // ownership of the item.
            m_statsTable->setItem(r - 1, c, item);
        }
    }
    m_statsTable->resizeColumnsToContents();

    auto *buttons = new QDialogButtonBox(this);
    // ActionRole leaves the dialog open after a copy, while the RejectRole button closes it.
    m_copyButton = buttons->addButton(Copy[lang], QDialogButtonBox::ActionRole);
    buttons->addButton(Close[lang], QDialogButtonBox::RejectRole);
    connect(m_copyButton, &QPushButton::clicked, this, &StatisticsDialog::copyStatistics);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The shortcut gets the key before the grid, whose own handling would copy just the current
    // cell.
    auto *copyKey = new QShortcut(QKeySequence::Copy, this);
    connect(copyKey, &QShortcut::activated, this, &StatisticsDialog::copyStatistics);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_statsTable);
    layout->addWidget(buttons);
    int width = 0;
    for (int c = 0; c < m_statsTable->columnCount(); ++c)
        width += m_statsTable->columnWidth(c);
    // The size follows the content up to 1100 by 600: 10 rows give a height of 380, while 20 rows
    // would give 620 and are held at 600.
    resize(std::min(width + 48, 1100), std::min(140 + 24 * m_statsTable->rowCount(), 600));
}

void StatisticsDialog::copyStatistics()
{
    QApplication::clipboard()->setText(m_text);
}
