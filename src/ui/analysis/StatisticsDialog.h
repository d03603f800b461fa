#pragma once

#include "core/analysis/MoistureStats.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// The moisture figures per material and sensor type in a table that can be copied (the Copy button
// or Ctrl+C copies it whole, as tab-separated lines). Object name "frmStatistics".
class StatisticsDialog : public QDialog
{
    Q_OBJECT

public:
    // Its texts are in `lang`.
    StatisticsDialog(const std::vector<MoistureStats> &stats, quint8 lang, QWidget *parent = nullptr);

    // The whole table as the clipboard gets it.
    QString text() const { return m_text; }
    void copyStatistics();

    QTableWidget *m_statsTable;
    QPushButton *m_copyButton;

private:
    QString m_text;
};
