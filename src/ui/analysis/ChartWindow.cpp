#include "ui/analysis/ChartWindow.h"
#include "core/lang/TextCatalogue.h"

#include "core/analysis/CsvExport.h"
#include "core/analysis/TableRecords.h"
#include "core/materials/MeterModel.h"
#include "core/project/ProjectStore.h"
#include "core/tables/CommentBlock.h"
#include "core/tables/GridModel.h"
#include "ui/analysis/AnalysisTexts.h"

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
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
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
// How near, in pixels, the mouse must come to a point to show or pick its record.
constexpr double PickRadius = 8;

} // namespace

ChartWindow::ChartWindow(const ProjectStore &store, const GridModel &grid, Prompts &prompts, QWidget *parent)
    : QWidget(parent, Qt::Window)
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
    m_sensorBox->addItem(m_texts.text(AllSensors), -1);
    for (int i = 0; i < SensorTypeCount; ++i)
        m_sensorBox->addItem(m_texts.text(SensorTypeNames[size_t(i)]), i);
    m_datesBox = new QCheckBox(m_texts.text(Dates), this);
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
    // On the right, one name a line: a project often has a dozen materials or more, whose names a
    // legend below the plot would cut to nothing.
    m_chartChart->legend()->setAlignment(Qt::AlignRight);
    m_chartChart->setMargins(QMargins(4, 4, 4, 4));
    m_chartView = new QChartView(m_chartChart, this);
    m_chartView->setObjectName(QStringLiteral("ChartView"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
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
    controls->addStretch();
    controls->addWidget(m_pngButton);
    controls->addWidget(m_svgButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_chartView, 1);

    const auto redraw = [this] { draw(); };
    connect(m_seriesByBox, &QComboBox::currentIndexChanged, this, redraw);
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
    const auto follow = [this] { m_follow->start(); };
    connect(&grid, &QAbstractItemModel::modelReset, this, follow);
    connect(&grid, &QAbstractItemModel::rowsInserted, this, follow);
    connect(&grid, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(&grid, &QAbstractItemModel::dataChanged, this, follow);
    refresh();
}

void ChartWindow::refresh()
{
    m_follow->stop();
    m_records = m_store.isOpen() ? readMoistureRecords(m_store.archiveFileW()) : std::vector<MeasurementW>{};
    // The date range starts as the project's own, so the first tick of the box shows everything.
    if (!m_datesBox->isChecked() && !m_records.empty()) {
        QDate first, last;
        for (const MeasurementW &m : m_records) {
            const QDate day(2000 + m.Record.Year, m.Record.Month, m.Record.Day);
            if (!day.isValid())
                continue;
            if (!first.isValid() || day < first)
                first = day;
            if (!last.isValid() || day > last)
                last = day;
        }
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
    if (m_datesBox->isChecked()) {
        f.from = m_fromDate->date();
        f.to = m_toDate->date();
    }
    return f;
}

void ChartWindow::draw()
{
    const quint8 lang = m_texts.language();
    m_lines = moistureSeries(m_records,
                             m_seriesByBox->currentIndex() == 1 ? SeriesBy::SensorType : SeriesBy::Material,
                             filter(), lang);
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

    size_t total = 0;
    for (const ChartSeries &line : m_lines)
        total += line.points.size();
    qint64 minTime = 0, maxTime = 0;
    double minValue = 0, maxValue = 0;
    bool any = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const ChartSeries &line = m_lines[i];
        auto *series = new QLineSeries;
        series->setName(line.name);
        QList<QPointF> points;
        const std::vector<ChartPoint> plotted = plotPoints(line.points, PlotBuckets);
        points.reserve(qsizetype(plotted.size()));
        for (const ChartPoint &p : plotted) {
            points.append(QPointF(double(p.time), p.value));
            minTime = any ? std::min(minTime, p.time) : p.time;
            maxTime = any ? std::max(maxTime, p.time) : p.time;
            minValue = any ? std::min(minValue, p.value) : p.value;
            maxValue = any ? std::max(maxValue, p.value) : p.value;
            any = true;
        }
        series->replace(points);
        series->setPointsVisible(total <= MaxMarkedPoints);
        series->setMarkerSize(6);
        m_chartChart->addSeries(series);
        series->attachAxis(timeAxis);
        series->attachAxis(valueAxis);
    }
    // Smooth lines while they are few; thousands of segments draw far faster without.
    m_chartView->setRenderHint(QPainter::Antialiasing, total <= MaxMarkedPoints);
    if (any) {
        // A day either side, and a little room above and below, so no point sits on the frame.
        const qint64 day = 24LL * 3600 * 1000;
        timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(minTime - day / 2),
                           QDateTime::fromMSecsSinceEpoch(maxTime + day / 2));
        const double pad = std::max((maxValue - minValue) * 0.08, 0.5);
        // No negative moisture on the axis unless a reading is below zero.
        valueAxis->setRange(minValue >= 0 ? std::max(minValue - pad, 0.0) : minValue - pad, maxValue + pad);
        valueAxis->applyNiceNumbers();
        m_chartChart->setTitle(QString());
    } else {
        m_chartChart->setTitle(NoPoints[lang]);
    }
}

const ChartPoint *ChartWindow::pointNear(const QPoint &viewPos) const
{
    // Distances count in pixels: the axes' units per pixel of the plot area.
    const QRectF area = m_chartChart->plotArea();
    const QPointF origin = m_chartChart->mapToValue(area.bottomLeft());
    const QPointF corner = m_chartChart->mapToValue(area.topRight());
    const double msPerPixel = std::abs(corner.x() - origin.x()) / std::max(area.width(), 1.0);
    const double valuePerPixel = std::abs(corner.y() - origin.y()) / std::max(area.height(), 1.0);
    const QPointF at = m_chartChart->mapToValue(m_chartChart->mapFromScene(m_chartView->mapToScene(viewPos)));
    const ChartPoint *best = nullptr;
    double bestDistance = 0;
    for (const ChartSeries &line : m_lines) {
        const ChartPoint *p = nearestPoint(line, qint64(at.x()), at.y(), msPerPixel, valuePerPixel);
        if (!p)
            continue;
        const double dx = double(p->time - qint64(at.x())) / std::max(msPerPixel, 1e-9);
        const double dy = (p->value - at.y()) / std::max(valuePerPixel, 1e-9);
        const double distance = std::hypot(dx, dy);
        if (!best || distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best && bestDistance <= PickRadius ? best : nullptr;
}

bool ChartWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chartView->viewport()) {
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
    return QWidget::eventFilter(watched, event);
}

QString ChartWindow::pointText(const ChartPoint &point) const
{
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
    return m_chartView->grab().save(&buffer, "PNG") && writeWholeFile(path, bytes, error);
}

bool ChartWindow::saveSvg(const QString &path) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(m_chartView->size());
    svg.setViewBox(m_chartView->rect());
    svg.setTitle(m_texts.text(ChartTitle));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    m_chartView->render(&painter);
    QString error;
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
    const std::optional<QString> path = m_prompts.saveFile(c);
    if (!path)
        return;
    if (!(svg ? saveSvg(*path) : savePng(*path)))
        m_prompts.ask(
            {windowTitle(), m_texts.text(ExportFailed).arg(*path, QString()), Prompts::Icon::Warning});
}
