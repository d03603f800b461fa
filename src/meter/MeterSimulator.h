#pragma once

#include "meter/MeterFolder.h"

#include <QByteArray>

#include <optional>

// The meter's side of the wire. It takes what the program sends to endpoint 0x01, one transfer at
// a time, and queues what the program reads from endpoint 0x82. The fronts (the libusb library and
// the umockdev handler) only move bytes and handle time.
class MeterSimulator
{
public:
    explicit MeterSimulator(MeterFolder folder);

    const MeterFolder &folder() const { return m_folder; }
    // meter.ini as it is now. The fronts look at it for every transfer, so it is parsed again only
    // when its bytes have changed.
    const MeterSettings &settings();

    // One OUT transfer: a command, or a chunk of a names or coefficients write in progress.
    void write(const QByteArray &transfer);
    // Up to maxSize bytes of the pending reply; nothing when there is nothing to send (the read
    // then times out).
    std::optional<QByteArray> read(int maxSize);
    // Forgets a reply not yet read and a write in progress (the device is reset or loses its power).
    void reset();

private:
    enum class Receiving { Command, Names, Coefs };

    void command(const QByteArray &transfer);
    void chunk(const QByteArray &transfer);
    void send(const QByteArray &bytes) { m_out.append(bytes); }
    void sendLength(quint32 length);

    void identify(const MeterSettings &s);
    void archiveHeader(const MeterSettings &s);
    void recordStream(const MeterSettings &s);
    void eepromBlocks(const MeterSettings &s);
    void screen(const MeterSettings &s);
    void namesRead(const MeterSettings &s);
    void coefsRead(const MeterSettings &s, quint8 sensorType);

    MeterFolder m_folder;
    QByteArray m_out;
    Receiving m_receiving = Receiving::Command;
    quint8 m_sensorType = 0;
    int m_chunk = 0;
    QByteArray m_incoming;
    QByteArray m_settingsFile;
    MeterSettings m_settings; // parsed from m_settingsFile; the defaults are those of no file
};
