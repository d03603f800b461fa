#pragma once

#include <QByteArray>
#include <QString>

enum class MaterialFileWrite { Written, CannotCreate, WriteError };

// Writes the whole file beside the target and renames it over the target once it is complete, so a
// failed write leaves an earlier file as it was and no partial file behind.
MaterialFileWrite writeMaterialFile(const QString &path, const QByteArray &bytes);
