#include "core/app/UsbLog.h"

#include "core/settings/Settings.h"

#include <QFile>

UsbLog::UsbLog(const QString &logPath, const QString &settingsPath, Clock now)
    : m_logPath(logPath)
    , m_settingsPath(settingsPath)
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); }))
{}

bool UsbLog::enabled() const
{
    const QMutexLocker lock(&m_mutex);
    return m_enabled;
}

void UsbLog::logBegin()
{
    const QMutexLocker lock(&m_mutex);
    beginLocked(m_now());
}

void UsbLog::beginLocked(const QDateTime &now)
{
    // A fresh reader: the worker may get here at midnight while the window thread owns its own.
    const Settings settings(m_settingsPath);
    m_enabled = isSwitchOn(settings.readString("Debug", "LogUSB", QStringLiteral("N")));
    if (!m_enabled)
        return;
    // The header's day is remembered, so the first line after midnight gets a header of its own
    // even when nothing was logged on the day the program started.
    m_day = now.date();
    QFile file(m_logPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write("\r\n========== " + now.toString(QStringLiteral("dd.MM.yyyy")).toUtf8() + " ==========\r\n");
}

void UsbLog::logUSBWrite(const QString &message)
{
    const QMutexLocker lock(&m_mutex);
    const QDateTime now = m_now();
    if (!m_day)
        m_day = now.date();
    if (!m_enabled)
        return;
    if (now.date() != *m_day)
        beginLocked(now);
    if (!m_enabled)
        return;
    QFile file(m_logPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return;
    file.write((now.toString(QStringLiteral("hh:mm:ss.zzz ")) + oneLine(message)).toUtf8() + "\r\n");
}

QString UsbLog::oneLine(const QString &message)
{
    qsizetype begin = 0;
    qsizetype end = message.size();
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    while (begin < end && isBreak(message[begin]))
        ++begin;
    while (end > begin && isBreak(message[end - 1]))
        --end;
    QString line = message.mid(begin, end - begin);
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}
