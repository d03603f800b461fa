/*
 * Turns memo text into single-line INI values and back, and builds the keys that tie a row comment
 * to its record. For a row, recordKey reads the record from its working file and makeRecordKey
 * spells out its time and number, so the comment follows the record even if its position changes.
 */
#include "core/tables/CommentBlock.h"
#include "core/text/Cp1251.h"
#include "core/text/IniFile.h"

#include <QFile>

namespace CommentBlock {

QByteArray encodeComment(const QString &memoText)
{
    QByteArray bytes = cp1251::encode(memoText);
    bytes.replace('\r', QByteArray());
    // An INI value ends with its line, so a raw line feed would cut the comment short.
    bytes.replace('\n', '\x01');
    return bytes;
}

QString decodeComment(const QByteArray &stored)
{
    // The memos are Qt text edits, whose line break is a single line feed.
    return cp1251::decode(stored).replace(QChar(0x01), QChar(u'\n'));
}

bool storeComment(const QString &commentFile, const char *section, const QString &key,
                  const QString &memoText)
{
    IniFile ini(commentFile);
    const QByteArray value = encodeComment(memoText);
    const QByteArray name = key.toLatin1();
    // An emptied memo leaves no key behind; a key that was already absent counts as success.
    if (value.isEmpty())
        return !ini.valueExists(section, name) || ini.deleteKey(section, name);
    return ini.writeString(section, name, value);
}

QString loadComment(const QString &commentFile, const char *section, const QString &key)
{
    const IniFile ini(commentFile);
    return decodeComment(ini.readString(section, key.toLatin1()));
}

} // namespace CommentBlock

QString makeRecordKey(const MeterRecord &r)
{
    // Made for every row of an export, so digits are written straight into one buffer.
    char16_t key[32];
    int at = 0;
    key[at++] = u'N';
    const auto put = [&](quint64 n, int minDigits) {
        char16_t digits[20];
        int count = 0;
        // Digits come out lowest first, so padding goes at the end and the copy runs backwards: 7
        // with six digits is held as 700000 and written as 000007.
        do {
            digits[count++] = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n != 0);
        while (count < minDigits)
            digits[count++] = u'0';
        while (count > 0)
            key[at++] = digits[--count];
    };
    for (const quint8 part : {r.Year, r.Month, r.Day, r.Hour, r.Minute, r.Second})
        put(part, 2);
    put(r.Number, 6);
    return QString(reinterpret_cast<const QChar *>(key), at);
}

QString recordKey(const WorkingFiles &files, const QString &file, qint64 index)
{
    qint64 size = 0;
    if (!file.isEmpty() && file == files.archiveW)
        size = MeasurementWSize;
    else if (!file.isEmpty() && file == files.archiveGrad)
        size = MeasurementGradSize;
    if (size == 0 || index < 0)
        return {};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(index * size))
        return {};
    const QByteArray bytes = f.read(size);
    // A short read means no whole record lies at this index, so no key is made from partial bytes.
    if (bytes.size() < size)
        return {};
    return makeRecordKey(meterRecordFromBytes(bytes.constData()));
}
