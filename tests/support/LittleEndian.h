#pragma once

#include <QByteArray>
#include <QtGlobal>

// The meter's numbers on the wire.
inline QByteArray le32(quint32 v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 4);
}

inline QByteArray le16(quint16 v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 2);
}
