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

StatisticsDialog::StatisticsDialog(const std::vector<MoistureStats> &stats, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(StatisticsTitle.text());
    const std::vector<QStringList> table = statisticsTable(stats, langIndex(), QLocale().decimalPoint());
    m_text = statisticsText(table, QStringLiteral("\r\n"));

    const QStringList &heading = table.front();
    StatsGrid = new QTableWidget(int(table.size() - 1), int(heading.size()), this);
    StatsGrid->setObjectName(QStringLiteral("StatsGrid"));
    StatsGrid->setHorizontalHeaderLabels(heading);
    StatsGrid->verticalHeader()->hide();
    StatsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StatsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 1; r < int(table.size()); ++r) {
        for (int c = 0; c < heading.size(); ++c) {
            auto *item = new QTableWidgetItem(table[size_t(r)][c]);
            // Figures line up on their right, names and dates on their left.
            if (c >= 2 && c <= 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StatsGrid->setItem(r - 1, c, item);
        }
    }
    StatsGrid->resizeColumnsToContents();

    auto *buttons = new QDialogButtonBox(this);
    btnCopy = buttons->addButton(Copy.text(), QDialogButtonBox::ActionRole);
    buttons->addButton(Close.text(), QDialogButtonBox::RejectRole);
    connect(btnCopy, &QPushButton::clicked, this, &StatisticsDialog::CopyExecute);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *copyKey = new QShortcut(QKeySequence::Copy, this);
    connect(copyKey, &QShortcut::activated, this, &StatisticsDialog::CopyExecute);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StatsGrid);
    layout->addWidget(buttons);
    int width = 0;
    for (int c = 0; c < StatsGrid->columnCount(); ++c)
        width += StatsGrid->columnWidth(c);
    resize(std::min(width + 48, 1100), std::min(140 + 24 * StatsGrid->rowCount(), 600));
}

void StatisticsDialog::CopyExecute()
{
    QApplication::clipboard()->setText(m_text);
}
