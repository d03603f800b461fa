#include "core/text/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace cp1251 {
namespace {

// Qt's converter (ICU) puts the SUB control 0x1A where a character has no byte in the code page.
constexpr char kSubstitute = 0x1A;

QStringDecoder &decoder()
{
    thread_local QStringDecoder d("windows-1251", QStringDecoder::Flag::Stateless);
    return d;
}

QStringEncoder &encoder()
{
    thread_local QStringEncoder e("windows-1251", QStringEncoder::Flag::Stateless);
    return e;
}

// Calls `each` with every character's place, length and byte, or nullopt for a character the code
// page cannot hold. The slow path, one character at a time: only for texts that really hold U+001A
// (which must be told apart from a failed character) or a character that failed.
template<typename Each> void encodeEach(QStringView text, Each each)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView one = text.mid(i, width);
        if (one == QStringView(u"\u001A")) {
            each(i, width, std::optional<char>(kSubstitute));
        } else {
            const QByteArray b = encoder().encode(one);
            each(i, width, b.size() == 1 && b[0] != kSubstitute ? std::optional<char>(b[0]) : std::nullopt);
        }
        i += width;
    }
}

} // namespace

QString decode(QByteArrayView bytes)
{
    return decoder().decode(bytes);
}

QByteArray encode(QStringView text)
{
    if (text.contains(QChar(kSubstitute))) {
        QByteArray out;
        out.reserve(text.size());
        encodeEach(text,
                   [&](qsizetype, qsizetype, std::optional<char> byte) { out.append(byte.value_or('?')); });
        return out;
    }
    QByteArray out = encoder().encode(text);
    out.replace(kSubstitute, '?');
    return out;
}

QList<Unencodable> unencodable(QStringView text)
{
    QList<Unencodable> out;
    if (!text.contains(QChar(kSubstitute)) && !QByteArray(encoder().encode(text)).contains(kSubstitute))
        return out;
    encodeEach(text, [&](qsizetype at, qsizetype length, std::optional<char> byte) {
        if (!byte)
            out.append({at, length});
    });
    return out;
}

} // namespace cp1251
