#pragma once

#include "core/records/MeterRecord.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// How the moisture chart splits its points into lines.
enum class SeriesBy { Material, SensorType };

// Which records the chart shows: one sensor type or all, and a range of days (either end open
// when invalid).
struct ChartFilter
{
    std::optional<quint8> sensorType;
    QDate from;
    QDate to;
};

struct ChartPoint
{
    qint64 time;  // milliseconds since the epoch, of the record's local date and time
    double value; // moisture in percent
    int row;      // the table row showing the record (1 and on)

    friend bool operator==(const ChartPoint &, const ChartPoint &) = default;
};

// One line of the chart: its name and its points in time order.
struct ChartSeries
{
    QString name;
    std::vector<ChartPoint> points;
};

// The lines of the moisture chart for the records of a table (record i on row i + 1), one per
// material name or per sensor type in the language given, ordered by name. Records with no real
// date have no place on a time axis and are left out.
std::vector<ChartSeries> moistureSeries(const std::vector<MeasurementW> &records, SeriesBy by,
                                        const ChartFilter &filter, quint8 lang);

// The point of `series` nearest to (time, value), measured in the given units per axis; the
// chart's hover and click give a position, this finds the record. Null for an empty series.
const ChartPoint *nearestPoint(const ChartSeries &series, qint64 time, double value, double msPerUnit,
                               double valuePerUnit);

// What a line needs to look the same on a plot `buckets` pixels wide: of the points in each equal
// slice of the time range, the first, lowest, highest and last, in time order. A line of 100,000
// points then draws as fast as one of a few thousand; hovering still finds every record, as it
// searches the whole line. A line with few points comes back as it is.
std::vector<ChartPoint> plotPoints(const std::vector<ChartPoint> &points, int buckets);

// A grid of cells about one mark wide over the plot's time and value ranges, on which the marks
// of a scatter are placed.
struct ScatterGrid
{
    qint64 firstTime = 0, lastTime = 0;
    double minValue = 0, maxValue = 0;
    int columns = 1, rows = 1;
    std::vector<bool> taken; // columns * rows, row by row
};

// The points of a line whose cell of the grid no mark takes yet, taking those cells: a mark covers
// its cell, so 100,000 points draw as the few thousand marks one can see. Lines placed first keep
// their cells, so they go in the order in which they end up on top.
std::vector<ChartPoint> scatterPoints(const std::vector<ChartPoint> &points, ScatterGrid &grid);

class GridModel;

// What the chart shows of a point's record: each cell from the date to the moisture under its
// heading, one per line, then the record's comment when it has one.
QString recordSummary(const GridModel &grid, int row, const QString &comment, const QString &commentHeading);
