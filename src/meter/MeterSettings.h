#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// The switches of meter.ini: [Meter] describes the meter, [Faults] makes it misbehave. The meter
// looks at the file for every transfer, so a tester can change them while the program runs.
struct MeterSettings
{
    QByteArray Info = "HYGO-2 virtual meter, firmware 2.07";
    quint8 ProtocolVersion = 1;
    quint8 RecordSize = 22;
    std::optional<quint16> HeaderCount;
    std::optional<quint16> StreamCount;
    quint16 EepromBlockSize = 256;
    bool Connected = true;
    int TimeoutMs = 1000;
    int LatencyMs = 0;

    std::optional<int> DisconnectAtRecord;
    std::optional<quint32> NamesLength;
    std::optional<quint32> CoefLength;
    std::optional<quint32> ScreenLength;
    std::optional<int> WrongNameAck; // chunk number, counted from 1
    std::optional<int> WrongCoefAck;
    std::optional<int> FailCommand;
    std::optional<int> DisconnectAtEepromBlock; // counted from 0
    bool OpenDenied = false; // the device is listed but cannot be opened, as without access rights
    // Counted in bulk transfers from the opening of the device, from 1; the library front only.
    std::optional<int> UnplugAtTransfer;   // the meter is pulled out at this transfer
    std::optional<int> SilentFromTransfer; // from this transfer on the meter answers nothing

    // The settings of meter.ini's bytes. A missing file, section or key gives the default; a value
    // that is not a number in range is ignored the same way.
    static MeterSettings parse(QByteArrayView ini);
};
