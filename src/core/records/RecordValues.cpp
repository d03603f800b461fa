#include "core/records/RecordValues.h"

namespace {

constexpr quint16 NoReading = 0xFFFF;

// `n` in decimal with at least `digits` digits.
void appendNumber(QString &out, quint64 n, int digits)
{
    // The largest quint64 has 20 digits, so 24 are enough as long as digits stays within that.
    char text[24];
    int length = 0;
    // Digits come out last first and are appended in reverse; the body runs once even for 0.
    do {
        text[length++] = char('0' + n % 10);
        n /= 10;
    } while (n != 0 || length < digits);
    while (length > 0)
        out += QLatin1Char(text[--length]);
}

} // namespace

QDate recordDate(const MeterRecord &r)
{
    return QDate(2000 + r.Year, r.Month, r.Day);
}

QTime recordTime(const MeterRecord &r)
{
    return QTime(r.Hour, r.Minute, r.Second);
}

double FixedValue::toDouble() const
{
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return double(units) / scale;
}

FixedValue moistureValue(const MeterRecord &r)
{
    return {r.Value, 1};
}

std::optional<FixedValue> extraReading(quint16 reading)
{
    if (reading == NoReading)
        return std::nullopt;
    // A reading of 37 becomes 370 tenths, shown as 37.0.
    return FixedValue{qint64(reading) * 10, 1};
}

FixedValue deltaTValue(const MeterRecord &r)
{
    return {r.Value, 2};
}

bool withProcessing(const MeterRecord &r)
{
    return r.Material != 0;
}

void appendFixed(QString &out, const FixedValue &value, QChar decimalMark)
{
    quint64 scale = 1;
    for (int i = 0; i < value.decimals; ++i)
        scale *= 10;
    // Negating as unsigned also holds for the smallest qint64, whose magnitude does not fit the
    // signed type.
    const quint64 magnitude = value.units < 0 ? 0 - quint64(value.units) : quint64(value.units);
    // Written separately, because -5 tenths have a whole part of 0, which carries no sign.
    if (value.units < 0)
        out += u'-';
    appendNumber(out, magnitude / scale, 1);
    if (value.decimals > 0) {
        out += decimalMark;
        // Padding keeps inner zeros: 1205 hundredths split into 12 and 5, giving 12.05.
        appendNumber(out, magnitude % scale, value.decimals);
    }
}

void appendIsoDate(QString &out, const QDate &day)
{
    appendNumber(out, quint64(day.year()), 4);
    out += u'-';
    appendNumber(out, quint64(day.month()), 2);
    out += u'-';
    appendNumber(out, quint64(day.day()), 2);
}

void appendIsoTime(QString &out, const QTime &time)
{
    appendNumber(out, quint64(time.hour()), 2);
    out += u':';
    appendNumber(out, quint64(time.minute()), 2);
    out += u':';
    appendNumber(out, quint64(time.second()), 2);
}
