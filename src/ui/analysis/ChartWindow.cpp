/*
 * Charts moisture records as one series per material or sensor type, with a tick list as legend,
 * record tips under the mouse and export to PNG or SVG. Data passes through three stages:
 * refresh() reads the records, draw() filters and groups them and decides which lines are shown,
 * and plot() rebuilds the chart. A control starts at the stage its change affects, so a tick only
 * replots, while a change in the grid reads the records again. The lines, their styles, their
 * shown flags and the legend rows share one index and must stay in step.
 */
#include "ui/analysis/ChartWindow.h"
#include "core/lang/TextCatalogue.h"

#include "core/analysis/ChartStyle.h"
#include "core/analysis/CsvExport.h"
#include "core/analysis/TableRecords.h"
#include "core/materials/MeterModel.h"
#include "core/project/ProjectStore.h"
#include "core/tables/CommentBlock.h"
#include "core/tables/GridModel.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/common/SecondaryWindow.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace AnalysisTexts;

namespace {

// Markers on every point only while they can be told apart; a line of thousands of points shows
// its course, and hovering still finds each record.
constexpr size_t MaxMarkedPoints = 2000;
// About the plot's width in pixels: more points per line could not be told apart.
constexpr int PlotBuckets = 1000;
// The plot's size before the chart has laid itself out.
constexpr QSizeF DefaultPlotSize(1000, 550);
// How near, in pixels, the mouse must come to a point to show or pick its record.
constexpr double PickRadius = 8;
// Lines shown until the user picks others.
constexpr size_t ShownAtFirst = 10;
// Also the side of a cell in plot()'s scatter grid, so a larger marker makes fewer, larger cells.
constexpr qreal MarkerSize = 7;

// Must agree with the shapes legendIcon() draws, or the legend would show another marker than the
// plot.
QScatterSeries::MarkerShape scatterShape(ChartMarker marker)
{
    switch (marker) {
    case ChartMarker::Circle: return QScatterSeries::MarkerShapeCircle;
    case ChartMarker::Square: return QScatterSeries::MarkerShapeRectangle;
    case ChartMarker::Triangle: return QScatterSeries::MarkerShapeTriangle;
    case ChartMarker::Diamond: return QScatterSeries::MarkerShapeRotatedRectangle;
    case ChartMarker::Star: return QScatterSeries::MarkerShapeStar;
    case ChartMarker::Pentagon: return QScatterSeries::MarkerShapePentagon;
    }
    return QScatterSeries::MarkerShapeCircle;
}

// The legend's picture of a line: its marker in its colour.
QIcon legendIcon(const ChartSeriesStyle &style)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(style.colour.darker(130));
    painter.setBrush(style.colour);
    const QRectF box(2, 2, 10, 10);
    const QPointF c = box.center();
    // Corners lie on a circle round the centre, starting at angle `turn`. As y grows downwards,
    // -π/2 puts the first corner at the top. A star doubles the points and pulls the odd ones in:
    // five corners give ten points, 36 degrees apart, at radius 5.5 and 2.2 in turn.
    const auto polygon = [&](int corners, double turn, bool star) {
        QPolygonF shape;
        const int points = star ? corners * 2 : corners;
        for (int i = 0; i < points; ++i) {
            const double r = star && i % 2 ? 2.2 : 5.5;
            const double a = turn + i * 2 * M_PI / points;
            shape.append(c + QPointF(r * std::cos(a), r * std::sin(a)));
        }
        painter.drawPolygon(shape);
    };
    switch (style.marker) {
    case ChartMarker::Circle: painter.drawEllipse(box); break;
    case ChartMarker::Square: painter.drawRect(box); break;
    case ChartMarker::Triangle: polygon(3, -M_PI / 2, false); break;
    case ChartMarker::Diamond: polygon(4, 0, false); break;
    case ChartMarker::Star: polygon(5, -M_PI / 2, true); break;
    case ChartMarker::Pentagon: polygon(5, -M_PI / 2, false); break;
    }
    return QIcon(pixmap);
}

} // namespace

ChartWindow::ChartWindow(const ProjectStore &store, const GridModel &grid, Prompts &prompts, QWidget *parent)
    : QWidget(parent, secondaryWindowFlags(WindowSizing::Resizable))
    , m_store(store)
    , m_grid(grid)
    , m_prompts(prompts)
    , m_texts(store.texts())
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(m_texts.text(ChartTitle));
    resize(1100, 640);

    m_seriesByBox = new QComboBox(this);
    m_seriesByBox->addItem(m_texts.text(ByMaterial));
    m_seriesByBox->addItem(m_texts.text(BySensor));
    m_sensorBox = new QComboBox(this);
    // The item's data is the sensor number; -1 stands for no restriction, which filter()
    // recognises by its sign.
    m_sensorBox->addItem(m_texts.text(AllSensors), -1);
    for (int i = 0; i < SensorTypeCount; ++i)
        m_sensorBox->addItem(m_texts.text(SensorTypeNames[size_t(i)]), i);
    m_datesBox = new QCheckBox(m_texts.text(Dates), this);
    m_joinBox = new QCheckBox(m_texts.text(JoinPoints), this);
    m_joinBox->setObjectName(QStringLiteral("chkJoin"));
    m_legend = new QListWidget(this);
    m_legend->setObjectName(QStringLiteral("lstLegend"));
    m_legend->setMinimumWidth(200);
    m_legend->setMaximumWidth(320);
    const QString dateFormat =
        m_texts.language() == LangEnglish ? QStringLiteral("yyyy.MM.dd") : QStringLiteral("dd.MM.yyyy");
    m_fromDate = new QDateEdit(this);
    m_toDate = new QDateEdit(this);
    for (QDateEdit *edit : {m_fromDate, m_toDate}) {
        edit->setDisplayFormat(dateFormat);
        edit->setCalendarPopup(true);
        edit->setEnabled(false);
    }
    m_pngButton = new QPushButton(m_texts.text(SavePng), this);
    m_svgButton = new QPushButton(m_texts.text(SaveSvg), this);

    m_chartChart = new QChart;
    // A legend of our own beside the plot: a project often has dozens of materials, which the
    // chart's legend would cut off, as it cannot scroll.
    m_chartChart->legend()->hide();
    m_chartChart->setMargins(QMargins(4, 4, 4, 4));
    // The view takes ownership of the chart, which was created without a parent.
    m_chartView = new QChartView(m_chartChart, this);
    m_chartView->setObjectName(QStringLiteral("ChartView"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    // Without tracking, move events come only while a button is held, and hovering would show no
    // tips. Both calls go to the viewport because it, not the view, receives the mouse events.
    m_chartView->viewport()->setMouseTracking(true);
    m_chartView->viewport()->installEventFilter(this);

    auto *controls = new QHBoxLayout;
    controls->addWidget(new QLabel(m_texts.text(LinesBy), this));
    controls->addWidget(m_seriesByBox);
    controls->addSpacing(12);
    controls->addWidget(new QLabel(m_texts.text(Sensor), this));
    controls->addWidget(m_sensorBox);
    controls->addSpacing(12);
    controls->addWidget(m_datesBox);
    controls->addWidget(m_fromDate);
    controls->addWidget(new QLabel(m_texts.text(DatesTo), this));
    controls->addWidget(m_toDate);
    controls->addSpacing(12);
    controls->addWidget(m_joinBox);
    controls->addStretch();
    controls->addWidget(m_pngButton);
    controls->addWidget(m_svgButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    auto *legendColumn = new QVBoxLayout;
    legendColumn->addWidget(new QLabel(m_texts.text(ShownSeries), this));
    legendColumn->addWidget(m_legend, 1);
    auto *plotRow = new QHBoxLayout;
    plotRow->addWidget(m_chartView, 1);
    plotRow->addLayout(legendColumn);
    layout->addLayout(plotRow, 1);

    // The signals are connected after the boxes are filled, since the first item added to a combo
    // box already changes its index and would call draw() too early.
    const auto redraw = [this] { draw(); };
    connect(m_seriesByBox, &QComboBox::currentIndexChanged, this, [this] {
        // Other lines: what the user ticked among materials means nothing among sensor types.
        m_chosen.reset();
        draw();
    });
    // Joining changes only how the points are drawn, so the lines and the choice can stay as they
    // are.
    connect(m_joinBox, &QCheckBox::toggled, this, [this] { plot(); });
    // The choice is kept by name, since a line's index can change with the next draw(). Unticking
    // everything stores an empty set, which is not the same as no choice: nothing is shown then,
    // instead of the default lines.
    connect(m_legend, &QListWidget::itemChanged, this, [this] {
        QSet<QString> chosen;
        for (int i = 0; i < m_legend->count(); ++i) {
            const QListWidgetItem *item = m_legend->item(i);
            m_shown[size_t(i)] = item->checkState() == Qt::Checked;
            if (m_shown[size_t(i)])
                chosen.insert(m_lines[size_t(i)].name);
        }
        m_chosen = chosen;
        plot();
    });
    connect(m_sensorBox, &QComboBox::currentIndexChanged, this, redraw);
    connect(m_fromDate, &QDateEdit::dateChanged, this, redraw);
    connect(m_toDate, &QDateEdit::dateChanged, this, redraw);
    connect(m_datesBox, &QCheckBox::toggled, this, [this](bool on) {
        m_fromDate->setEnabled(on);
        m_toDate->setEnabled(on);
        draw();
    });
    connect(m_pngButton, &QPushButton::clicked, this, &ChartWindow::exportPng);
    connect(m_svgButton, &QPushButton::clicked, this, &ChartWindow::exportSvg);

    // A read adds its rows one by one: the chart is drawn once they stop coming.
    m_follow = new QTimer(this);
    m_follow->setSingleShot(true);
    m_follow->setInterval(150);
    connect(m_follow, &QTimer::timeout, this, &ChartWindow::refresh);
    // start() on a running timer begins the interval again, so a burst of rows leads to one
    // refresh, 150 ms after the last of them.
    const auto follow = [this] { m_follow->start(); };
    // With the window as context, these connections end when it is destroyed, even if the grid
    // lives on.
    connect(&grid, &QAbstractItemModel::modelReset, this, follow);
    connect(&grid, &QAbstractItemModel::rowsInserted, this, follow);
    connect(&grid, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(&grid, &QAbstractItemModel::dataChanged, this, follow);
    refresh();
}

void ChartWindow::refresh()
{
    // This read covers a refresh that is still waiting, so the timer need not fire for it.
    m_follow->stop();
    m_records = m_store.isOpen() ? readMoistureRecords(m_store.archiveFileW()) : std::vector<MeasurementW>{};
    // The date range starts as the project's own, so the first tick of the box shows everything.
    if (!m_datesBox->isChecked() && !m_records.empty()) {
        // An invalid date means that none has been found yet, so the first valid day sets both
        // ends.
        QDate first, last;
        for (const MeasurementW &m : m_records) {
            // The record's year counts from 2000, so 24 gives 2024. A record whose day does not
            // exist, such as one with month 0, is left out of the range.
            const QDate day(2000 + m.Record.Year, m.Record.Month, m.Record.Day);
            if (!day.isValid())
                continue;
            if (!first.isValid() || day < first)
                first = day;
            if (!last.isValid() || day > last)
                last = day;
        }
        // Each setDate() would otherwise signal a change and draw the chart; the one draw() below
        // is enough.
        const QSignalBlocker blockFrom(m_fromDate), blockTo(m_toDate);
        if (first.isValid()) {
            m_fromDate->setDate(first);
            m_toDate->setDate(last);
        }
    }
    draw();
}

ChartFilter ChartWindow::filter() const
{
    ChartFilter f;
    const int sensor = m_sensorBox->currentData().toInt();
    if (sensor >= 0)
        f.sensorType = quint8(sensor);
    // The dates limit the records only while the box is ticked; otherwise the fields keep their
    // values unused.
    if (m_datesBox->isChecked()) {
        f.from = m_fromDate->date();
        f.to = m_toDate->date();
    }
    return f;
}

void ChartWindow::draw()
{
    m_lines = moistureSeries(m_records,
                             m_seriesByBox->currentIndex() == 1 ? SeriesBy::SensorType : SeriesBy::Material,
                             filter(), m_texts.language());
    // The styles belong to the lines by index, and so do the flags set below, so both are made
    // anew whenever the lines are.
    m_styles = rankByPoints(m_lines);
    // A chosen line that the filter removes keeps its name in the set, so it returns ticked when
    // the filter lets it through, provided no tick was changed in between.
    if (m_chosen) {
        m_shown.assign(m_lines.size(), false);
        for (size_t i = 0; i < m_lines.size(); ++i)
            m_shown[i] = m_chosen->contains(m_lines[i].name);
    } else {
        m_shown = mostPointsShown(m_lines, ShownAtFirst);
    }
    fillLegend();
    plot();
}

void ChartWindow::fillLegend()
{
    // Setting the ticks would otherwise reach the itemChanged handler, which would take a
    // half-filled list for the user's choice and replot.
    const QSignalBlocker block(m_legend);
    m_legend->clear();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Giving the list as parent appends the item and hands over ownership, so row i is line i.
        auto *item = new QListWidgetItem(
            legendIcon(chartSeriesStyle(m_styles[i])),
            QStringLiteral("%1 (%2)").arg(m_lines[i].name).arg(m_lines[i].points.size()), m_legend);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(m_shown[i] ? Qt::Checked : Qt::Unchecked);
    }
}

void ChartWindow::plot()
{
    const quint8 lang = m_texts.language();
    // This also deletes the series, and does so before the axes they are attached to are removed.
    m_chartChart->removeAllSeries();
    // The chart gives up an axis it removes, so the old axes are deleted here.
    for (QAbstractAxis *axis : m_chartChart->axes()) {
        m_chartChart->removeAxis(axis);
        delete axis;
    }

    auto *timeAxis = new QDateTimeAxis;
    timeAxis->setFormat(lang == LangEnglish ? QStringLiteral("yyyy.MM.dd") : QStringLiteral("dd.MM.yyyy"));
    timeAxis->setTitleText(AxisDate[lang]);
    timeAxis->setTickCount(6);
    auto *valueAxis = new QValueAxis;
    valueAxis->setTitleText(AxisMoisture[lang]);
    valueAxis->setLabelFormat(QStringLiteral("%.1f"));
    m_chartChart->addAxis(timeAxis, Qt::AlignBottom);
    m_chartChart->addAxis(valueAxis, Qt::AlignLeft);

    const bool join = m_joinBox->isChecked();
    // Counts the shown points before any thinning. Three lines of 700 make 2100, over the limit of
    // 2000, so joined lines lose their markers and smoothing is switched off.
    size_t total = 0;
    for (size_t i = 0; i < m_lines.size(); ++i)
        total += m_shown[i] ? m_lines[i].points.size() : 0;
    qint64 minTime = 0, maxTime = 0;
    double minValue = 0, maxValue = 0;
    // Tells the first point from the rest, so the starting zeros are never taken for extremes:
    // readings of 12 and 15 give a minimum of 12, not 0.
    bool any = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!m_shown[i])
            continue;
        for (const ChartPoint &p : m_lines[i].points) {
            minTime = any ? std::min(minTime, p.time) : p.time;
            maxTime = any ? std::max(maxTime, p.time) : p.time;
            minValue = any ? std::min(minValue, p.value) : p.value;
            maxValue = any ? std::max(maxValue, p.value) : p.value;
            any = true;
        }
    }
    // Marks a cell of the grid each: lines added later are drawn on top, so they take their cells
    // first.
    const QRectF area = m_chartChart->plotArea();
    // One grid serves all the lines of this pass. Before the first layout the plot area has no
    // size, and the default of 1000 by 550 with 7-pixel markers gives 143 by 79 cells.
    ScatterGrid grid{minTime,
                     maxTime,
                     minValue,
                     maxValue,
                     int((area.width() > 0 ? area.width() : DefaultPlotSize.width()) / MarkerSize) + 1,
                     int((area.height() > 0 ? area.height() : DefaultPlotSize.height()) / MarkerSize) + 1,
                     {}};
    // Series are built from the last line to the first but added from first to last, so they wait
    // here by index. A hidden line leaves a null.
    std::vector<QXYSeries *> added(m_lines.size(), nullptr);
    // The index is tested before it is lowered, so the unsigned counter ends cleanly after 0.
    for (size_t i = m_lines.size(); i-- > 0;) {
        if (!m_shown[i])
            continue;
        const ChartSeries &line = m_lines[i];
        const ChartSeriesStyle style = chartSeriesStyle(m_styles[i]);
        QXYSeries *series = nullptr;
        if (join) {
            auto *joined = new QLineSeries;
            joined->setPointsVisible(total <= MaxMarkedPoints);
            joined->setMarkerSize(6);
            series = joined;
        } else {
            auto *scatter = new QScatterSeries;
            scatter->setMarkerShape(scatterShape(style.marker));
            scatter->setMarkerSize(MarkerSize);
            scatter->setBorderColor(style.colour.darker(130));
            series = scatter;
        }
        series->setName(line.name);
        series->setColor(style.colour);
        // Joined lines are thinned one by one, while dots compete for the cells of the shared
        // grid.
        const std::vector<ChartPoint> plotted =
            join ? plotPoints(line.points, PlotBuckets) : scatterPoints(line.points, grid);
        QList<QPointF> points;
        points.reserve(qsizetype(plotted.size()));
        for (const ChartPoint &p : plotted)
            points.append(QPointF(double(p.time), p.value));
        // Hands over all points in one step, which is much faster than appending them to the
        // series singly.
        series->replace(points);
        added[i] = series;
    }
    for (QXYSeries *series : added) {
        if (!series)
            continue;
        // The chart takes ownership here. A series must be in the chart before an axis can be
        // attached to it.
        m_chartChart->addSeries(series);
        series->attachAxis(timeAxis);
        series->attachAxis(valueAxis);
    }
    // Smooth drawing while the points are few; thousands draw far faster without.
    m_chartView->setRenderHint(QPainter::Antialiasing, total <= MaxMarkedPoints);
    if (any) {
        // A day either side, and a little room above and below, so no point sits on the frame.
        const qint64 day = 24LL * 3600 * 1000;
        // Half a day is added at each end, so even a single reading gets an axis one day long.
        timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(minTime - day / 2),
                           QDateTime::fromMSecsSinceEpoch(maxTime + day / 2));
        // Readings from 10 to 20 get 0.8 on each side. Equal readings would get nothing from the 8
        // percent, so at least 0.5 is added.
        const double pad = std::max((maxValue - minValue) * 0.08, 0.5);
        // No negative moisture on the axis unless a reading is below zero.
        valueAxis->setRange(minValue >= 0 ? std::max(minValue - pad, 0.0) : minValue - pad, maxValue + pad);
        // Rounds the range set above to even steps, so it has to come after setRange().
        valueAxis->applyNiceNumbers();
        // Clears the notice left by an earlier plot without points.
        m_chartChart->setTitle(QString());
    } else {
        m_chartChart->setTitle(NoPoints[lang]);
    }
}

// Returns null if no shown point is near enough. The result points into m_lines, so it must not be
// kept beyond the next draw().
const ChartPoint *ChartWindow::pointNear(const QPoint &viewPos) const
{
    // Distances count in pixels: the axes' units per pixel of the plot area.
    const QRectF area = m_chartChart->plotArea();
    const QPointF origin = m_chartChart->mapToValue(area.bottomLeft());
    const QPointF corner = m_chartChart->mapToValue(area.topRight());
    // Time and moisture have different units, so both are turned into pixels before they are
    // compared. Thirty days across 1000 pixels make 2,592,000 ms per pixel, and a point two hours
    // away is then about 2.8 pixels off.
    const double msPerPixel = std::abs(corner.x() - origin.x()) / std::max(area.width(), 1.0);
    const double valuePerPixel = std::abs(corner.y() - origin.y()) / std::max(area.height(), 1.0);
    // The position goes from the viewport to the scene, then to the chart, then to axis values.
    const QPointF at = m_chartChart->mapToValue(m_chartChart->mapFromScene(m_chartView->mapToScene(viewPos)));
    const ChartPoint *best = nullptr;
    double bestDistance = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!m_shown[i])
            continue;
        // Searches the line's full points, not the thinned ones, so a record whose mark was not
        // drawn can still be found.
        const ChartPoint *p = nearestPoint(m_lines[i], qint64(at.x()), at.y(), msPerPixel, valuePerPixel);
        if (!p)
            continue;
        const double dx = double(p->time - qint64(at.x())) / std::max(msPerPixel, 1e-9);
        const double dy = (p->value - at.y()) / std::max(valuePerPixel, 1e-9);
        const double distance = std::hypot(dx, dy);
        // At equal distance the line with the lower index wins.
        if (!best || distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    // Offsets of 6 and 5 pixels make 7.8 and are accepted; 6 and 6 make 8.5 and are refused.
    return best && bestDistance <= PickRadius ? best : nullptr;
}

bool ChartWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chartView->viewport()) {
        // A move away from every point hides the tip, which could otherwise stay up beside the
        // wrong place.
        if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (const ChartPoint *p = pointNear(mouse->position().toPoint()))
                QToolTip::showText(mouse->globalPosition().toPoint(), pointText(*p), m_chartView);
            else
                QToolTip::hideText();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (const ChartPoint *p = pointNear(mouse->position().toPoint()))
                Q_EMIT rowClicked(p->row);
        }
    }
    // The events are only observed here and passed on, so the chart view still handles them
    // itself.
    return QWidget::eventFilter(watched, event);
}

QString ChartWindow::pointText(const ChartPoint &point) const
{
    // Rows count from 1, so row 1 is m_records[0]. The index fits because refresh() rebuilds the
    // lines straight after it replaces the records.
    const MeterRecord &r = m_records[size_t(point.row - 1)].Record;
    const QString comment =
        CommentBlock::loadComment(m_store.commentFile(), CommentBlock::SectionW, makeRecordKey(r));
    return recordSummary(m_grid, point.row, comment, commentHeading(m_texts.language()));
}

// Both images are made in memory and written whole, so a failed save leaves no half file.
bool ChartWindow::savePng(const QString &path) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    // The file is written only if the encoding succeeded. The picture is taken from the view as it
    // stands, so its size follows the window.
    return m_chartView->grab().save(&buffer, "PNG") && writeWholeFile(path, bytes, error);
}

bool ChartWindow::saveSvg(const QString &path) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The generator opens the buffer itself when painting begins, so no open() is needed here,
    // unlike in savePng().
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // The size and the view box match the view, so one drawing unit equals one of its pixels.
    svg.setSize(m_chartView->size());
    svg.setViewBox(m_chartView->rect());
    svg.setTitle(m_texts.text(ChartTitle));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    m_chartView->render(&painter);
    QString error;
    // The generator completes the document in end(), so the bytes may be written only after it.
    return painter.end() && writeWholeFile(path, bytes, error);
}

void ChartWindow::exportPng()
{
    saveImage(false);
}

void ChartWindow::exportSvg()
{
    saveImage(true);
}

void ChartWindow::saveImage(bool svg)
{
    Prompts::FileChoice c;
    c.title = m_texts.text(SaveImageTitle);
    c.filter = m_texts.text(svg ? SvgFilter : PngFilter);
    c.defaultSuffix = svg ? QStringLiteral("svg") : QStringLiteral("png");
    // Without a path the method ends quietly, with neither a file nor a message.
    const std::optional<QString> path = m_prompts.saveFile(c);
    if (!path)
        return;
    // Both placeholders are filled in one call, so a percent sign and digit in the path are not
    // taken for a placeholder.
    if (!(svg ? saveSvg(*path) : savePng(*path)))
        m_prompts.ask(
            {windowTitle(), m_texts.text(ExportFailed).arg(*path, QString()), Prompts::Icon::Warning});
}
