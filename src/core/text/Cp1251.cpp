#include "core/text/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

QByteArray encodeEach(QStringView text)
{
    // Slow path, only for texts that really hold U+001A: tell it apart from a failed character.
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView one = text.mid(i, width);
        if (one == QStringView(u"\u001A")) {
            out.append(kSubstitute);
        } else {
            const QByteArray b = encoder().encode(one);
            out.append(b.size() == 1 && b[0] != kSubstitute ? b : QByteArray("?"));
        }
        i += width;
    }
    return out;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    return decoder().decode(bytes);
}

QByteArray encode(QStringView text)
{
    if (text.contains(QChar(kSubstitute)))
        return encodeEach(text);
    QByteArray out = encoder().encode(text);
    out.replace(kSubstitute, '?');
    return out;
}

} // namespace cp1251
