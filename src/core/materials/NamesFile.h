#pragma once

#include "core/materials/MaterialGrids.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The material names file: Windows-1251 text with CR LF line ends, a header line and an empty line,
// then "NN: Russian, English" for the 20 "New" materials, an empty line, the same for the 20
// "New + processing" materials and a last empty line.
QByteArray namesFileHeader(); // both header lines, CR LF included

QByteArray namesFileBytes(const NamesGridTexts &texts);

struct NamesFileRead
{
    enum Status { Read, CannotOpen, InvalidLine };
    Status status = CannotOpen;
    // What was read; on an invalid line, the rows before it.
    NamesGridTexts texts;
    // The invalid line as read (its line end included) and its number, counting pieces of 126 bytes.
    int lineNumber = 0;
    QByteArray line;
};

// Reads the file line by line. A file that ends early leaves the remaining cells empty.
NamesFileRead readNamesFile(QIODevice &file);
NamesFileRead readNamesFile(const QString &path);
