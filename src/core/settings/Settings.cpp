#include "core/settings/Settings.h"

Settings::Settings(const QString &path)
    : m_ini(path)
{}

QString Settings::readString(QByteArrayView section, QByteArrayView key, const QString &fallback) const
{
    if (!m_ini.valueExists(section, key))
        return fallback;
    return QString::fromUtf8(m_ini.readString(section, key));
}

int Settings::readInteger(QByteArrayView section, QByteArrayView key, int fallback) const
{
    bool ok = false;
    const int value = m_ini.readString(section, key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool Settings::readSwitch(QByteArrayView section, QByteArrayView key, bool fallback) const
{
    if (!m_ini.valueExists(section, key))
        return fallback;
    return isSwitchOn(readString(section, key));
}

bool Settings::valueExists(QByteArrayView section, QByteArrayView key) const
{
    return m_ini.valueExists(section, key);
}

bool Settings::writeString(QByteArrayView section, QByteArrayView key, const QString &value)
{
    return m_ini.writeString(section, key, value.toUtf8());
}

bool Settings::writeInteger(QByteArrayView section, QByteArrayView key, int value)
{
    return m_ini.writeString(section, key, QByteArray::number(value));
}

bool Settings::writeSwitch(QByteArrayView section, QByteArrayView key, bool on)
{
    return m_ini.writeString(section, key, on ? "Y" : "N");
}

bool isSwitchOn(const QString &value)
{
    return value.startsWith(u'Y');
}
