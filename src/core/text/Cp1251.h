#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// Windows-1251 is the 8-bit code page of the meter, the material files, the comment block and the
// stored material names. Every byte value decodes to a character, and encoding the result gives the
// same byte back; a character the code page cannot hold is written as "?".
namespace cp1251 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

// Where a character stands that the code page cannot hold: its place in the text and its length in
// UTF-16 units (2 for a character outside the Basic Multilingual Plane).
struct Unencodable
{
    qsizetype at;
    qsizetype length;
};
// Every such character of the text, in order.
QList<Unencodable> unencodable(QStringView text);

} // namespace cp1251
