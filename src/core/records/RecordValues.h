#pragma once

#include "core/records/MeterRecord.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// What a record's fields say as a day, a time of day and numbers. The tables' CSV, the statistics and
// the chart all read records here, so they agree on which records have a real date and on every value.

// The day the record was taken; invalid when its fields name no real day.
QDate recordDate(const MeterRecord &r);
// The time of day; invalid when its fields name no real time.
QTime recordTime(const MeterRecord &r);

// A value as the meter counts it: `units` of one 10^-decimals.
struct FixedValue
{
    qint64 units = 0;
    int decimals = 0;

    double toDouble() const;

    friend bool operator==(const FixedValue &, const FixedValue &) = default;
};

// The moisture of a moisture record, in percent with one decimal.
FixedValue moistureValue(const MeterRecord &r);
// An extra reading of a moisture record, a whole number given one decimal as the table shows it; none
// when the meter took none.
std::optional<FixedValue> extraReading(quint16 reading);
// The Delta T of a calibration record, in microseconds with two decimals.
FixedValue deltaTValue(const MeterRecord &r);
// Whether a calibration record was taken with processing.
bool withProcessing(const MeterRecord &r);

// Appends the value with all its decimals after `decimalMark`: -5 units of one decimal are "-0.5".
void appendFixed(QString &out, const FixedValue &value, QChar decimalMark);
// Appends "yyyy-MM-dd" and "HH:mm:ss" of a valid day and time.
void appendIsoDate(QString &out, const QDate &day);
void appendIsoTime(QString &out, const QTime &time);
