/*
 * Groups moisture records by material name and sensor type, works out count, range, mean,
 * deviation and date span for each group, and turns the result into table cells, tab-separated
 * text or JSON. moistureStatistics comes first; statisticsTable and statisticsJson both take its
 * output, and statisticsText joins the cells of the finished table. Moisture stays in tenths of a
 * percent until the table or the JSON divides it by ten.
 */
#include "core/analysis/MoistureStats.h"
#include "core/lang/LangIndex.h"
#include "core/lang/TextPair.h"
#include "core/materials/MeterModel.h"
#include "core/records/RecordValues.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The order must match the cells that statisticsTable puts in each row.
const TextPair Headings[] = {
    {"Материал", "Material"},   {"Датчик", "Sensor"},          {"Измерений", "Count"},
    {"Мин., %", "Min, %"},      {"Макс., %", "Max, %"},        {"Среднее, %", "Mean, %"},
    {"СКО, %", "Std. dev., %"}, {"Первая дата", "First date"}, {"Последняя дата", "Last date"},
};

struct Sums
{
    MoistureStats stats;
    // Exact in whole tenths: 100,000 values of at most 32,767 squared stay far inside 64 bits.
    qint64 sum = 0;
    qint64 sumSquares = 0;
};

// QString::number writes a point in any locale, so the replacement touches just the decimal mark:
// 12.34 with one decimal and "," gives "12,3".
QString fixed(double value, int decimals, const QString &decimalPoint)
{
    QString text = QString::number(value, 'f', decimals);
    return text.replace(u'.', decimalPoint);
}

QString dateText(const QDate &d, quint8 lang)
{
    // An invalid date becomes an empty cell; 10 August 2020 reads 2020.08.10 in English and
    // 10.08.2020 otherwise.
    if (!d.isValid())
        return {};
    return d.toString(lang == LangEnglish ? QStringLiteral("yyyy.MM.dd") : QStringLiteral("dd.MM.yyyy"));
}

} // namespace

std::vector<MoistureStats> moistureStatistics(const std::vector<MeasurementW> &records, quint8 lang)
{
    std::map<std::pair<QString, quint8>, Sums> groups;
    // Records of one material come in runs; the name is decoded once per run.
    const MeasurementW *previous = nullptr;
    QString name;
    for (const MeasurementW &m : records) {
        if (!previous || std::memcmp(previous->MaterialNameRu, m.MaterialNameRu, 40) != 0)
            name = storedMaterialName(m, lang);
        previous = &m;
        const MeterRecord &r = m.Record;
        Sums &g = groups[{name, r.SensorType}];
        MoistureStats &s = g.stats;
        const qint64 tenths = moistureValue(r).units;
        // The first value seeds both ends of the range; starting from the default 0, the minimum
        // of 100 and 120 would come out as 0.
        if (s.count == 0) {
            s.material = name;
            s.sensorType = r.SensorType;
            s.min = s.max = qint32(tenths);
        }
        ++s.count;
        s.min = std::min(s.min, qint32(tenths));
        s.max = std::max(s.max, qint32(tenths));
        g.sum += tenths;
        g.sumSquares += tenths * tenths;
        const QDate day = recordDate(r);
        // A record without a real date still counts in the figures but leaves the date span alone.
        if (day.isValid()) {
            if (!s.first.isValid() || day < s.first)
                s.first = day;
            if (!s.last.isValid() || day > s.last)
                s.last = day;
        }
    }
    std::vector<MoistureStats> result;
    result.reserve(groups.size());
    // The map iterates in key order, which gives the result its order without a separate sort.
    for (auto &[key, g] : groups) {
        MoistureStats &s = g.stats;
        const double n = double(s.count);
        s.mean = double(g.sum) / n;
        // A single record would divide by zero here. For 100, 110 and 120 the spread is 3·36500 −
        // 330² = 600, and sqrt(600 / (3·2)) is 10 tenths, shown as 1.00.
        if (s.count > 1) {
            // n·Σx² − (Σx)² is exact in integers, so equal values give exactly 0.
            const double spread = double(g.sumSquares * s.count - g.sum * g.sum);
            s.stddev = std::sqrt(std::max(spread, 0.0) / (n * (n - 1)));
        }
        result.push_back(std::move(s));
    }
    return result;
}

std::vector<QStringList> statisticsTable(const std::vector<MoistureStats> &stats, quint8 lang,
                                         const QString &decimalPoint)
{
    std::vector<QStringList> table;
    table.reserve(stats.size() + 1);
    QStringList heading;
    for (const TextPair &h : Headings)
        heading.append(h[lang]);
    table.push_back(heading);
    for (const MoistureStats &s : stats) {
        // A sensor type beyond the name list is shown with the name of entry 0, though it stays a
        // group of its own.
        table.push_back({
            s.material,
            SensorTypeNames[s.sensorType < SensorTypeCount ? s.sensorType : 0][lang],
            QString::number(s.count),
            fixed(s.min / 10.0, 1, decimalPoint),
            fixed(s.max / 10.0, 1, decimalPoint),
            fixed(s.mean / 10.0, 1, decimalPoint),
            s.stddev ? fixed(*s.stddev / 10.0, 2, decimalPoint) : QString(),
            dateText(s.first, lang),
            dateText(s.last, lang),
        });
    }
    return table;
}

QString statisticsText(const std::vector<QStringList> &table, const QString &lineEnd)
{
    QString text;
    for (const QStringList &row : table)
        text += row.join(u'\t') + lineEnd;
    return text;
}

// Sensor names are English whatever language the material names are in; values are divided but not
// rounded, and an invalid date becomes null.
QJsonArray statisticsJson(const std::vector<MoistureStats> &stats)
{
    QJsonArray array;
    for (const MoistureStats &s : stats) {
        QJsonObject o;
        o[QStringLiteral("material")] = s.material;
        o[QStringLiteral("sensorType")] =
            SensorTypeNames[s.sensorType < SensorTypeCount ? s.sensorType : 0][LangEnglish];
        o[QStringLiteral("count")] = s.count;
        o[QStringLiteral("min")] = s.min / 10.0;
        o[QStringLiteral("max")] = s.max / 10.0;
        o[QStringLiteral("mean")] = s.mean / 10.0;
        o[QStringLiteral("stddev")] = s.stddev ? QJsonValue(*s.stddev / 10.0) : QJsonValue();
        o[QStringLiteral("firstDate")] =
            s.first.isValid() ? QJsonValue(s.first.toString(Qt::ISODate)) : QJsonValue();
        o[QStringLiteral("lastDate")] =
            s.last.isValid() ? QJsonValue(s.last.toString(Qt::ISODate)) : QJsonValue();
        array.append(o);
    }
    return array;
}
