/*
 * Puts typed access on top of the byte strings of the ini file: text passes as UTF-8, integers as
 * decimal digits and switches as a leading letter. Reads fall back to the caller's default, and
 * writes hand on the result of the ini file's own write. No value is cached here, so a read after
 * a write goes through m_ini again.
 */
#include "core/settings/Settings.h"

#include "core/lang/TextPair.h"

namespace {

const TextPair TooLargeText{
    "Файл настроек \"%1\" больше %2 МБ и не прочитан: программа работает с настройками по умолчанию и "
    "не изменяет этот файл.",
    "The settings file \"%1\" is larger than %2 MB and was not read: the program runs with the default "
    "settings and leaves that file as it is."};

} // namespace

Settings::Settings(const QString &path)
    : m_ini(path)
{}

QString Settings::refusal(quint8 lang) const
{
    return m_ini.tooLarge() ? TooLargeText[lang].arg(path()).arg(IniFile::MaxFileSize / (1024 * 1024))
                            : QString();
}

QString Settings::readString(QByteArrayView section, QByteArrayView key, const QString &fallback) const
{
    // Only an absent entry takes the fallback; one that is present but empty reads as an empty
    // string.
    if (!m_ini.valueExists(section, key))
        return fallback;
    return QString::fromUtf8(m_ini.readString(section, key));
}

int Settings::readInteger(QByteArrayView section, QByteArrayView key, int fallback) const
{
    bool ok = false;
    // toInt also fails on a number outside the range of int, so "3000000000" reads as the
    // fallback, while blanks around a valid number do no harm.
    const int value = m_ini.readString(section, key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool Settings::readSwitch(QByteArrayView section, QByteArrayView key, bool fallback) const
{
    // A present entry decides by itself: "N" or an empty value is off even where the fallback is
    // true.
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
