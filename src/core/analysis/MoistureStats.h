#pragma once

#include "core/records/MeterRecord.h"

#include <QDate>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The moisture figures of one material measured with one sensor type. Values are in tenths of a
// percent, as the meter gives them.
struct MoistureStats
{
    QString material; // the stored name in the language asked for
    quint8 sensorType = 0;
    qint64 count = 0;
    qint32 min = 0;
    qint32 max = 0;
    double mean = 0;
    // The sample standard deviation; none for a single record.
    std::optional<double> stddev;
    // The first and last day measured; invalid when no record carries a real date.
    QDate first;
    QDate last;

    friend bool operator==(const MoistureStats &, const MoistureStats &) = default;
};

// One entry per material name and sensor type, ordered by name and then sensor type.
std::vector<MoistureStats> moistureStatistics(const std::vector<MeasurementW> &records, quint8 lang);

// The figures as a table of texts in a language: a heading row, then one row per entry, moisture
// with one decimal (two for the deviation) and the decimal separator given, dates as the tables
// write them.
std::vector<QStringList> statisticsTable(const std::vector<MoistureStats> &stats, quint8 lang,
                                         const QString &decimalPoint);
// The table as text: cells separated by a tab, each row followed by a line end.
QString statisticsText(const std::vector<QStringList> &table, const QString &lineEnd);
// The figures for other programs: moisture in percent, dates as yyyy-MM-dd, no deviation as null.
QJsonArray statisticsJson(const std::vector<MoistureStats> &stats);
