#pragma once

#include "meter/MeterSettings.h"

#include <QByteArray>
#include <QString>

// The virtual meter's memory: one folder holding the archive, the material tables, the screen
// image, the EEPROM image and meter.ini. Every access opens, uses and closes its file, so the folder
// can be edited between two commands.
class MeterFolder
{
public:
    static constexpr int MaxArchiveRecords = 65535; // the wire announces a 16-bit count
    static constexpr int DefaultEepromSize = 4096;
    static constexpr int MaxEepromSize = 16 * 1024 * 1024;

    explicit MeterFolder(QString path);

    QString path() const { return m_path; }
    QString filePath(const QString &name) const;

    QByteArray settingsFile() const; // meter.ini as it is on disk; empty if missing
    MeterSettings settings() const;

    // The whole 22-byte records of archive.bin (a trailing partial record is dropped).
    QByteArray archive() const;
    QByteArray names() const;                  // 1600 bytes
    QByteArray coefs(quint8 sensorType) const; // 1360 bytes
    QByteArray screen() const;                 // as stored, at most the colour size; 1024 zeros if missing
    QByteArray eeprom() const;                 // as stored; 4096 zeros if missing

    // Atomic replacement; false when the folder or file cannot be written.
    bool storeNames(const QByteArray &table) const;
    bool storeCoefs(quint8 sensorType, const QByteArray &table) const;

    // HYGO_VIRTUAL_METER when set, else a per-user folder that is seeded with demo content on first
    // use.
    static QString resolve();
    static QString defaultPath();

private:
    // The file's first maxSize bytes, or nothing when it cannot be read.
    QByteArray readFile(const QString &name, qint64 maxSize) const;
    // Exactly size bytes: the file's bytes, cut or padded with zeros.
    QByteArray readFixed(const QString &name, qint64 size) const;
    bool store(const QString &name, const QByteArray &bytes) const;

    QString m_path;
};
