#pragma once

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

// The diagnostic log of the USB layer, "LogUSB.log": UTF-8 text with CR LF line ends, one line per
// message behind the time, a date header at start-up and at the first line of each new day. It is
// switched on by the settings entry Debug/LogUSB beginning with "Y". Each line opens and closes the
// file, so the log survives a crash up to its last line; a file that cannot be written is skipped.
class UsbLog
{
public:
    using Clock = std::function<QDateTime()>;

    UsbLog(const QString &logPath, const QString &settingsPath, Clock now = {});

    QString path() const { return m_logPath; }
    bool enabled() const;

    // Reads the switch; when on, appends a date header (creating the file).
    void logBegin();
    // Appends one line when the log is on; never creates the file. Safe from any thread.
    void logUSBWrite(const QString &message);

    // The message as one line: leading and trailing CR/LF removed, every other CR or LF a blank.
    static QString oneLine(const QString &message);

private:
    void beginLocked(const QDateTime &now);

    const QString m_logPath;
    const QString m_settingsPath;
    const Clock m_now;
    mutable QMutex m_mutex;
    bool m_enabled = false;
    std::optional<QDate> m_day;
};
