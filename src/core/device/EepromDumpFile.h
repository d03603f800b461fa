#pragma once

#include <QString>
#include <QTemporaryFile>

// The EEPROM dump on its way to disk. The blocks go to a temporary file beside the target, which
// replaces the target only when the dump is whole; a dump broken off half-way is kept beside it
// as the partial file, so the previous complete dump survives and nothing received is lost.
class EepromDumpFile
{
public:
    explicit EepromDumpFile(const QString &path);

    // "EEPROM.bin" -> "EEPROM.partial.bin".
    static QString partialPath(const QString &path);

    // False when the temporary file cannot be made; then nothing is stored.
    bool open();
    bool append(const char *bytes, qint64 size);
    // Puts the complete dump in place of the target; false when that failed (the target stays).
    bool commit();
    // Keeps what arrived as the partial file; the target stays as it was. False when it could not.
    bool keepPartial();
    // Why the last step that failed did, as the system said it.
    const QString &errorString() const { return m_error; }

private:
    bool replaceWith(const QString &to);

    QString m_path;
    QString m_error;
    QTemporaryFile m_file;
};
