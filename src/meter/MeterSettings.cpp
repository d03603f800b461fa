/*
 * Turns the text of meter.ini into a settings structure. Parsing starts from the defaults and
 * overwrites a field only when its key holds something usable, so a bad number cannot stop the
 * meter from working. Optional fields that stay unset tell the simulator to use the real value or
 * to leave that fault out.
 */
#include "meter/MeterSettings.h"

#include "core/text/IniFile.h"

#include <limits>

namespace {

std::optional<qint64> readNumber(const IniFile &ini, QByteArrayView section, QByteArrayView key, qint64 min,
                                 qint64 max)
{
    if (!ini.valueExists(section, key))
        return std::nullopt;
    bool ok = false;
    // Base 0 lets the prefix choose the notation: "0x10" is 16, but "010" is octal and gives 8.
    const qint64 value = ini.readString(section, key).trimmed().toLongLong(&ok, 0);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

bool readYesNo(const IniFile &ini, QByteArrayView section, QByteArrayView key, bool fallback)
{
    if (!ini.valueExists(section, key))
        return fallback;
    const QByteArray v = ini.readString(section, key).trimmed();
    // The first letter decides. A key that is present with any other value counts as no, whatever
    // the fallback: "Connected=1" unplugs the meter.
    return v.startsWith('Y') || v.startsWith('y');
}

template<typename T> void setIfPresent(T &target, const std::optional<qint64> &value)
{
    // The cast keeps the value only while the range passed to readNumber fits the target's type,
    // so change the two together.
    if (value)
        target = T(*value);
}

} // namespace

MeterSettings MeterSettings::parse(QByteArrayView bytes)
{
    IniFile ini;
    ini.loadBytes(bytes);
    MeterSettings s;
    constexpr qint64 u16 = std::numeric_limits<quint16>::max();
    constexpr qint64 u32 = std::numeric_limits<quint32>::max();
    constexpr qint64 maxInt = std::numeric_limits<int>::max();

    if (ini.valueExists("Meter", "Info"))
        s.Info = ini.readString("Meter", "Info");
    setIfPresent(s.ProtocolVersion, readNumber(ini, "Meter", "ProtocolVersion", 0, 255));
    setIfPresent(s.RecordSize, readNumber(ini, "Meter", "RecordSize", 0, 255));
    setIfPresent(s.HeaderCount, readNumber(ini, "Meter", "HeaderCount", 0, u16));
    setIfPresent(s.StreamCount, readNumber(ini, "Meter", "StreamCount", 0, u16));
    // Zero is refused because the simulator divides the EEPROM image by this size.
    setIfPresent(s.EepromBlockSize, readNumber(ini, "Meter", "EepromBlockSize", 1, u16));
    setIfPresent(s.TimeoutMs, readNumber(ini, "Meter", "TimeoutMs", 0, 60000));
    setIfPresent(s.LatencyMs, readNumber(ini, "Meter", "LatencyMs", 0, 60000));
    s.Connected = readYesNo(ini, "Meter", "Connected", s.Connected);

    // Zero is meaningful here: the stream's head is sent, but no record follows.
    setIfPresent(s.DisconnectAtRecord, readNumber(ini, "Faults", "DisconnectAtRecord", 0, maxInt));
    setIfPresent(s.NamesLength, readNumber(ini, "Faults", "NamesLength", 0, u32));
    setIfPresent(s.CoefLength, readNumber(ini, "Faults", "CoefLength", 0, u32));
    setIfPresent(s.ScreenLength, readNumber(ini, "Faults", "ScreenLength", 0, u32));
    // Chunks are counted from 1, so zero would match none.
    setIfPresent(s.WrongNameAck, readNumber(ini, "Faults", "WrongNameAck", 1, maxInt));
    setIfPresent(s.WrongCoefAck, readNumber(ini, "Faults", "WrongCoefAck", 1, maxInt));
    setIfPresent(s.FailCommand, readNumber(ini, "Faults", "FailCommand", 1, 9));
    setIfPresent(s.DisconnectAtEepromBlock, readNumber(ini, "Faults", "DisconnectAtEepromBlock", 0, maxInt));
    s.OpenDenied = readYesNo(ini, "Faults", "OpenDenied", s.OpenDenied);
    setIfPresent(s.UnplugAtTransfer, readNumber(ini, "Faults", "UnplugAtTransfer", 1, maxInt));
    setIfPresent(s.SilentFromTransfer, readNumber(ini, "Faults", "SilentFromTransfer", 1, maxInt));
    return s;
}
