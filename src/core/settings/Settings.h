#pragma once

#include "core/text/IniFile.h"

#include <QString>

// The settings file Hygo.ini. UTF-8 text, since values hold paths with Cyrillic letters. Every read
// goes to the file and every write reaches it at once; there is no save step.
class Settings
{
public:
    explicit Settings(const QString &path);

    QString path() const { return m_ini.path(); }
    // The message about a settings file too large to be read, in `lang`; empty when it was read.
    // Such a file is kept as it is: the program runs on the defaults and writes nothing into it.
    QString refusal(quint8 lang) const;

    QString readString(QByteArrayView section, QByteArrayView key, const QString &fallback = {}) const;
    // An absent entry, or one that is not a decimal number, reads as `fallback`.
    int readInteger(QByteArrayView section, QByteArrayView key, int fallback) const;
    // A "Y"/"N" switch is on when its value begins with a capital "Y"; absent, it is `fallback`.
    bool readSwitch(QByteArrayView section, QByteArrayView key, bool fallback) const;
    bool valueExists(QByteArrayView section, QByteArrayView key) const;

    // Each returns false when the file could not be written; the file then stays as it was.
    bool writeString(QByteArrayView section, QByteArrayView key, const QString &value);
    bool writeInteger(QByteArrayView section, QByteArrayView key, int value);
    bool writeSwitch(QByteArrayView section, QByteArrayView key, bool on);

private:
    IniFile m_ini;
};

// The switch rule on a value read elsewhere: on when it begins with a capital "Y".
bool isSwitchOn(const QString &value);
