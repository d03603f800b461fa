#pragma once

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

class GridModel;

// What a spreadsheet program expects in a CSV file of the locale: a semicolon where the decimal
// separator is a comma (so the comma can stay inside numbers), a comma otherwise.
QChar csvSeparatorForLocale(const QLocale &locale);

// One field as RFC 4180 writes it: quoted, with its quotes doubled, when it holds the separator,
// a quote or a line break. A field that a spreadsheet would take for a formula (starting with =, +,
// @, a tab or a carriage return, or with - not followed by a digit) gets a leading apostrophe first.
QString csvField(const QString &text, QChar separator);

// Rows first..last of a table (1 and on, as the table counts them) as a CSV file: UTF-8 with a byte
// order mark, a heading row, then one line per row with the table's cells and the record's
// comment (comments[r - 1] for row r); lines end with CR LF.
QByteArray csvText(const GridModel &grid, int first, int last, const QStringList &comments,
                   const QString &commentHeading, QChar separator);

// "Комментарий" / "Comment", the heading of the comment column.
QString commentHeading(quint8 lang);

// Writes the whole file or nothing: through a temporary file renamed over the target. On failure
// returns false and sets `error` to the reason.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error);

// What the user chose for an export: the selected rows or the whole table, and the separator.
struct CsvExportChoice
{
    bool selectedRows = false;
    QChar separator = u',';
};
