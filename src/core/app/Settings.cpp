/*
 * Typed access to an ini file: values are read and written as UTF-8 text through one m_ini object,
 * and the integer and switch methods convert on top of that. Readers take a fallback instead of
 * reporting an error, while writers pass on the bool of m_ini.writeString.
 */
#include "core/app/Settings.h"

Settings::Settings(const QString &path)
    : m_ini(path)
{}

QString Settings::ReadString(QByteArrayView section, QByteArrayView key, const QString &fallback) const
{
    if (!m_ini.valueExists(section, key))
        return fallback;
    return QString::fromUtf8(m_ini.readString(section, key));
}

int Settings::ReadInteger(QByteArrayView section, QByteArrayView key, int fallback) const
{
    // Text that is not wholly a decimal int gives the fallback: " 42 " reads as 42, but "12abc",
    // empty text or an overflowing number does not.
    bool ok = false;
    const int value = m_ini.readString(section, key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool Settings::ReadSwitch(QByteArrayView section, QByteArrayView key, bool fallback) const
{
    // The fallback serves a missing key only; a key present with an empty value reads as off.
    if (!m_ini.valueExists(section, key))
        return fallback;
    return IsSwitchOn(ReadString(section, key));
}

bool Settings::ValueExists(QByteArrayView section, QByteArrayView key) const
{
    return m_ini.valueExists(section, key);
}

bool Settings::WriteString(QByteArrayView section, QByteArrayView key, const QString &value)
{
    return m_ini.writeString(section, key, value.toUtf8());
}

bool Settings::WriteInteger(QByteArrayView section, QByteArrayView key, int value)
{
    return m_ini.writeString(section, key, QByteArray::number(value));
}

bool Settings::WriteSwitch(QByteArrayView section, QByteArrayView key, bool on)
{
    return m_ini.writeString(section, key, on ? "Y" : "N");
}

bool IsSwitchOn(const QString &value)
{
    // Case matters: "Y" and "Yes" are on, "y" is off.
    return value.startsWith(u'Y');
}
