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
    enum Status {
        Read,
        CannotOpen,
        InvalidLine,
        EndedEarly,  // the file ends before the last entry: taken as it is, it would blank the rest
        NameTooLong, // a name longer than the meter keeps: taken as it is, it would be cut
    };
    Status status = CannotOpen;
    // What was read; on a refused file, the rows before the bad line or the end.
    NamesGridTexts texts;
    // The invalid line or the one with a name too long as read (its line end included), or the file's
    // last line, and its number,
    // counting pieces of 126 bytes.
    int lineNumber = 0;
    QByteArray line;
};

// Reads the file line by line; it must hold all 40 entries, none longer than NameLength.
NamesFileRead readNamesFile(QIODevice &file);
NamesFileRead readNamesFile(const QString &path);
