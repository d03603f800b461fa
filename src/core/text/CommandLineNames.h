#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// File names as a command line passes them: bytes. Decoded as Qt decodes arguments, a name whose
// bytes are not in the system's encoding (UTF-8) becomes another name, of another file, so such a
// name is refused rather than used.

// True when the decoded `raw` encodes back to the same bytes.
bool survivesDecoding(const QByteArray &raw);

// The arguments argv[1..argc) that do not survive decoding: their raw bytes by their decoded text.
QHash<QString, QByteArray> undecodableArguments(int argc, const char *const *argv);

// `raw` for a message: the parts that decode as they are, every other byte as \xHH.
QString escapedName(const QByteArray &raw);
