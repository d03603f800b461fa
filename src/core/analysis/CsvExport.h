#pragma once

#include "core/lang/LangIndex.h"
#include "core/project/ProjectView.h"
#include "core/records/MeterRecord.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

class GridModel;
class ProjectStore;

// How a table becomes a CSV file. A spreadsheet takes a number only with the decimal mark it expects,
// and one that separates by ';' expects ','; so the mark goes with the separator, whatever the locale.
struct CsvFormat
{
    QChar separator = u',';
    // The table's own date and time texts instead of ISO 8601.
    bool shownDates = false;
    // The language of the texts the table does not show: the comment heading, the extra readings'
    // headings and the processing column.
    quint8 lang = LangEnglish;

    QChar decimalMark() const { return separator == u';' ? u',' : u'.'; }
};

// The separator a language's spreadsheets expect: Russian ';' (decimal ','), English ',' (decimal '.').
QChar csvSeparatorForLang(quint8 lang);

// One field as RFC 4180 writes it: quoted, with its quotes doubled, when it holds the separator, a
// quote or a line break. A field that a spreadsheet would compute (starting with =, +, -, @, a tab or
// a carriage return, and no plain number such as -5 or +0.5) gets a leading apostrophe first.
QString csvField(const QString &text, QChar separator);

// Rows first..last of a table (1 and on, as the table counts them) as a CSV file: UTF-8 with a byte
// order mark, a heading row, then one line per row and the record's comment (comments[r - 1] for
// row r); lines end with CR LF. Dates, times and values come from the record of the row
// (records[r - 1]) as numbers and ISO 8601 dates; names and counts are the table's cells. The
// calibration table's Delta T is a number, with a column of its own saying "with processing".
QByteArray csvText(const GridModel &grid, const std::vector<MeasurementW> &records, int first, int last,
                   const QStringList &comments, const CsvFormat &format);
QByteArray csvText(const GridModel &grid, const std::vector<MeasurementGrad> &records, int first, int last,
                   const QStringList &comments, const CsvFormat &format);

// The CSV of rows first..last of a project's table, with the records and comments read from its
// working files.
QByteArray tableCsv(const ProjectStore &store, ProjectTable table, const GridModel &grid, int first, int last,
                    const CsvFormat &format);

// "Комментарий" / "Comment", the heading of the comment column.
QString commentHeading(quint8 lang);

// Writes the whole file or nothing: through a temporary file renamed over the target. On failure
// returns false and sets `error` to the reason.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error);

// What the user chose for an export: the selected rows or the whole table, the separator (and so the
// decimal mark), and the table's own dates instead of ISO 8601.
struct CsvExportChoice
{
    bool selectedRows = false;
    QChar separator = u',';
    bool shownDates = false;
};
