#include "core/text/CommandLineNames.h"

#include <QFile>

bool survivesDecoding(const QByteArray &raw)
{
    return QFile::encodeName(QFile::decodeName(raw)) == raw;
}

QHash<QString, QByteArray> undecodableArguments(int argc, const char *const *argv)
{
    QHash<QString, QByteArray> undecodable;
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        if (!survivesDecoding(raw))
            undecodable.insert(QFile::decodeName(raw), raw);
    }
    return undecodable;
}

QString escapedName(const QByteArray &raw)
{
    QString escaped;
    qsizetype at = 0;
    while (at < raw.size()) {
        const auto lead = static_cast<uchar>(raw[at]);
        // The longest piece from here that decodes on its own: a character of up to four bytes.
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const QByteArray piece = raw.mid(at, length);
        // Control characters are escaped too, so that the message shows every byte of the name.
        if (piece.size() == length && lead >= 0x20 && lead != 0x7F && survivesDecoding(piece)) {
            escaped += QFile::decodeName(piece);
            at += length;
        } else {
            escaped += QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
            ++at;
        }
    }
    return escaped;
}
