/*
 * Turns measurement records into the chart's lines, thins those lines for drawing and finds the
 * point under a position. moistureSeries groups the records and sorts each group by time, and both
 * nearestPoint and plotPoints depend on that order. plotPoints thins one line by itself, while
 * scatterPoints shares a grid between calls, so that lines compete for its cells. Each point
 * carries its table row, through which a point leads back to its record.
 */
#include "core/analysis/ChartSeries.h"
#include "core/materials/MeterModel.h"
#include "core/records/RecordValues.h"
#include "core/tables/GridModel.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

std::vector<ChartSeries> moistureSeries(const std::vector<MeasurementW> &records, SeriesBy by,
                                        const ChartFilter &filter, quint8 lang)
{
    // Keyed by the shown name, so records with the same name share a line even when they are not
    // neighbours. The map also gives the order by name, and its values stay where they are when
    // others are added, which the pointer `line` relies on.
    std::map<QString, std::vector<ChartPoint>> lines;
    // Local midnight of each day, worked out once per day: a project spans few days, and the time
    // zone lookup is the costly part of a date.
    QHash<qint64, qint64> midnight;
    const MeasurementW *previous = nullptr;
    std::vector<ChartPoint> *line = nullptr;
    for (size_t i = 0; i < records.size(); ++i) {
        const MeasurementW &m = records[i];
        const MeterRecord &r = m.Record;
        if (filter.sensorType && r.SensorType != *filter.sensorType)
            continue;
        const QDate day = recordDate(r);
        const QTime timeOfDay = recordTime(r);
        if (!day.isValid() || !timeOfDay.isValid())
            continue;
        // Both ends belong to the range: a record of the day `from` or of the day `to` is kept.
        if ((filter.from.isValid() && day < filter.from) || (filter.to.isValid() && day > filter.to))
            continue;
        // A record that matches the last kept one goes to the same line without its name being
        // made or looked up again. `previous` skips filtered records, so it need not be records[i
        // - 1].
        const bool sameLine =
            previous && line &&
            (by == SeriesBy::Material ? std::memcmp(previous->MaterialNameRu, m.MaterialNameRu, 40) == 0
                                      : previous->Record.SensorType == r.SensorType);
        if (!sameLine) {
            // A sensor type beyond the table of names takes the name of entry 0, which keeps the
            // index within bounds.
            const QString name =
                by == SeriesBy::Material
                    ? storedMaterialName(m, lang)
                    : SensorTypeNames[r.SensorType < SensorTypeCount ? r.SensorType : 0][lang];
            line = &lines[name];
        }
        previous = &m;
        const qint64 julian = day.toJulianDay();
        auto at = midnight.find(julian);
        if (at == midnight.end())
            at = midnight.insert(julian, QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch());
        const qint64 time = *at + timeOfDay.msecsSinceStartOfDay();
        // The row comes from the index in `records`, not from the number of points kept, so it
        // still fits the table when a filter leaves records out.
        line->push_back({time, moistureValue(r).toDouble(), int(i) + 1});
    }
    std::vector<ChartSeries> result;
    result.reserve(lines.size());
    for (auto &[name, points] : lines) {
        // Stable: records of the same moment keep the table's order.
        std::stable_sort(points.begin(), points.end(),
                         [](const ChartPoint &a, const ChartPoint &b) { return a.time < b.time; });
        result.push_back({name, std::move(points)});
    }
    return result;
}

const ChartPoint *nearestPoint(const ChartSeries &series, qint64 time, double value, double msPerUnit,
                               double valuePerUnit)
{
    const ChartPoint *best = nullptr;
    double bestDistance = 0;
    // Squared distance in units, which orders points as the true distance does without a root.
    // With 1000 ms and 0.5 percent per unit, a point 3000 ms and 2 percent away gives 3 * 3 + 4 *
    // 4 = 25. The lower limit of 1e-9 prevents a division by zero.
    const auto distance = [&](const ChartPoint &p) {
        const double dx = double(p.time - time) / std::max(msPerUnit, 1e-9);
        const double dy = (p.value - value) / std::max(valuePerUnit, 1e-9);
        return dx * dx + dy * dy;
    };
    // Points are in time order: start where the time is, and walk out both ways while a point
    // could still be nearer than the best one.
    const auto &pts = series.points;
    const auto start = std::lower_bound(pts.begin(), pts.end(), time,
                                        [](const ChartPoint &p, qint64 t) { return p.time < t; });
    const auto consider = [&](const ChartPoint &p) {
        const double d = distance(p);
        if (!best || d < bestDistance) {
            best = &p;
            bestDistance = d;
        }
    };
    const auto timeDistance = [&](const ChartPoint &p) {
        const double dx = double(p.time - time) / std::max(msPerUnit, 1e-9);
        return dx * dx;
    };
    // The distance in time alone is never more than the full distance, and it grows along the
    // walk. With a best of 25, a point 6 units later gives 36 already, so neither it nor a later
    // one can win.
    for (auto it = start; it != pts.end(); ++it) {
        if (best && timeDistance(*it) > bestDistance)
            break;
        consider(*it);
    }
    // The best point of the forward walk carries over and shortens this one. When the time is past
    // the last point, the forward walk finds nothing and this one starts from the last point.
    for (auto it = start; it != pts.begin();) {
        --it;
        if (best && timeDistance(*it) > bestDistance)
            break;
        consider(*it);
    }
    return best;
}

std::vector<ChartPoint> plotPoints(const std::vector<ChartPoint> &points, int buckets)
{
    // Each slice gives at most four points, so a line no longer than that gains nothing: with 100
    // buckets, up to 400 points come back unchanged.
    if (buckets < 1 || points.size() <= size_t(buckets) * 4)
        return points;
    const qint64 first = points.front().time;
    // The added 1 keeps the last point in the last slice and the span above zero when all times
    // are equal. For times 0 to 999 in 10 buckets, the last gives 999 / 1000 * 10 = 9.99, so slice
    // 9.
    const double span = double(points.back().time - first) + 1;
    std::vector<ChartPoint> kept;
    kept.reserve(size_t(buckets) * 4);
    size_t begin = 0;
    while (begin < points.size()) {
        const qint64 bucket = qint64(double(points[begin].time - first) / span * buckets);
        size_t end = begin;
        size_t low = begin, high = begin;
        // Time order makes each slice one unbroken run. The point at `begin` matches its own
        // slice, so `end` moves on by at least one and the outer loop ends.
        while (end < points.size() && qint64(double(points[end].time - first) / span * buckets) == bucket) {
            if (points[end].value < points[low].value)
                low = end;
            if (points[end].value > points[high].value)
                high = end;
            ++end;
        }
        // Indexes in time order, each once.
        size_t picks[] = {begin, std::min(low, high), std::max(low, high), end - 1};
        for (size_t i = 0; i < 4; ++i) {
            if (i == 0 || picks[i] != picks[i - 1])
                kept.push_back(points[picks[i]]);
        }
        begin = end;
    }
    return kept;
}

std::vector<ChartPoint> scatterPoints(const std::vector<ChartPoint> &points, ScatterGrid &grid)
{
    const int columns = std::max(grid.columns, 1), rows = std::max(grid.rows, 1);
    // Cells taken by earlier lines survive the resize, and new ones start free. The numbers of
    // columns and rows must stay the same between calls, since a cell's index is worked out from
    // them.
    grid.taken.resize(size_t(columns) * size_t(rows), false);
    const double timeSpan = double(grid.lastTime - grid.firstTime) + 1;
    const double valueSpan = grid.maxValue - grid.minValue > 0 ? grid.maxValue - grid.minValue : 1;
    std::vector<ChartPoint> kept;
    for (const ChartPoint &p : points) {
        const int column =
            std::clamp(int(double(p.time - grid.firstTime) / timeSpan * columns), 0, columns - 1);
        // A value at the top edge would fall one row too far: 20 in a range of 0 to 20 with 10
        // rows gives 10, which is clamped to 9. Points outside the ranges count towards the edge
        // cells.
        const int row = std::clamp(int((p.value - grid.minValue) / valueSpan * rows), 0, rows - 1);
        const size_t cell = size_t(row) * size_t(columns) + size_t(column);
        if (!grid.taken[cell]) {
            grid.taken[cell] = true;
            kept.push_back(p);
        }
    }
    return kept;
}

QString recordSummary(const GridModel &grid, int row, const QString &comment, const QString &commentHeading)
{
    // Date, time, number, material, moisture.
    constexpr int SummaryColumns = 5;
    QStringList lines;
    for (int c = 0; c < SummaryColumns; ++c)
        lines.append(grid.heading(c) + QStringLiteral(": ") + grid.cellAt(c, row));
    if (!comment.isEmpty())
        lines.append(commentHeading + QStringLiteral(": ") + comment);
    return lines.join(u'\n');
}
