#pragma once

#include <QByteArray>
#include <QString>

// The whole file, or nothing when it cannot be read.
QByteArray readBytes(const QString &path);

// Replaces the file with `bytes`; false when it could not be written whole.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes);
