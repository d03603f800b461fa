#pragma once

#include "core/analysis/ChartSeries.h"

#include <QSet>
#include <QWidget>

#include <optional>

#include <vector>

class GridModel;
class ProjectStore;
class Prompts;
class TextCatalogue;
class QCheckBox;
class QChart;
class QChartView;
class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QTimer;

// The moisture of the open project over time, one line per material or sensor type, with a filter
// by sensor type and dates. It follows the moisture table: whatever changes the table (a read,
// undo, sorting, deleting, another project) draws the chart again. Object name "frmChart".
class ChartWindow : public QWidget
{
    Q_OBJECT

public:
    ChartWindow(const ProjectStore &store, const GridModel &grid, Prompts &prompts,
                QWidget *parent = nullptr);

    // Reads the records again and draws the chart.
    void refresh();
    const std::vector<ChartSeries> &lines() const { return m_lines; }
    QChart *chart() const { return m_chartChart; }
    // The text shown for a point of a line, and the row a click on it selects.
    QString pointText(const ChartPoint &point) const;
    // The point within a few pixels of a position of the chart view, if any; the mouse shows its
    // record and a click picks its row.
    const ChartPoint *pointNear(const QPoint &viewPos) const;

    bool savePng(const QString &path) const;
    bool saveSvg(const QString &path) const;
    void exportPng();
    void exportSvg();

    QComboBox *m_seriesByBox;
    QComboBox *m_sensorBox;
    QCheckBox *m_datesBox;
    QCheckBox *m_joinBox;
    // The lines' names with their colour and marker; a tick shows a line.
    QListWidget *m_legend;
    QDateEdit *m_fromDate;
    QDateEdit *m_toDate;
    QPushButton *m_pngButton;
    QPushButton *m_svgButton;
    QChartView *m_chartView;

Q_SIGNALS:
    // The user clicked the point of the record on this table row.
    void rowClicked(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ChartFilter filter() const;
    // Makes the lines of the records and fills the legend, then plots.
    void draw();
    void fillLegend();
    // Plots the lines the legend ticks.
    void plot();
    void saveImage(bool svg);

    const ProjectStore &m_store;
    const GridModel &m_grid;
    Prompts &m_prompts;
    const TextCatalogue &m_texts;
    QChart *m_chartChart;
    QTimer *m_follow;
    std::vector<MeasurementW> m_records;
    std::vector<ChartSeries> m_lines;
    std::vector<bool> m_shown;
    std::vector<size_t> m_styles; // each line's style, chartSeriesStyle's index
    // The names the user ticked, once they have; until then the lines with the most points show.
    std::optional<QSet<QString>> m_chosen;
};
