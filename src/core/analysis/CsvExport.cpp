/*
 * Writes a project table as CSV in UTF-8, taking dates and numbers from the records and the other
 * texts from the table's cells. tableCsv reads the records and their comments from the store,
 * csvText picks the columns for the record type, and tableText builds the heading and the rows
 * through RowWriter. Records, comments and grid rows are matched by position alone, so all three
 * must be in the same order. Text goes through appendField, which keeps separators, quotes and
 * formula signs from changing the sheet.
 */
#include "core/analysis/CsvExport.h"
#include "core/analysis/TableRecords.h"
#include "core/lang/TextPair.h"
#include "core/project/ProjectStore.h"
#include "core/records/RecordValues.h"
#include "core/tables/CommentBlock.h"
#include "core/tables/GridModel.h"
#include "core/text/WholeFile.h"

#include <QSaveFile>

#include <span>

namespace {

const TextPair CommentHeadingText{"Комментарий", "Comment"};
// The table leaves the extra readings' columns without a heading; a sheet needs one.
const TextPair ExtraReadingHeadings[] = {{"Доп. показание 1", "Extra reading 1"},
                                         {"Доп. показание 2", "Extra reading 2"}};
const TextPair ProcessingHeading{"Обработка", "Processing"};
const TextPair ProcessingText{"с обработкой", "with processing"};

// What a CSV column holds: a cell of the table as it is, or a value of the row's record.
enum class Field { Text, Date, Time, Moisture, ExtraReading1, ExtraReading2, DeltaT, Processing };

struct Column
{
    Field field;
    int cell; // the table's column: its heading, and its text when there is no record to read
};

constexpr Column MoistureColumns[] = {
    {Field::Date, 0}, {Field::Time, 1},          {Field::Text, 2},
    {Field::Text, 3}, {Field::Moisture, 4},      {Field::Text, 5},
    {Field::Text, 6}, {Field::ExtraReading1, 7}, {Field::ExtraReading2, 8},
};
// Processing has no column in the table, hence the cell -1. It stands between the table's columns
// 3 and 4, so from there on a place in the file differs from the table's column.
constexpr Column CalibrationColumns[] = {
    {Field::Date, 0},   {Field::Time, 1},        {Field::Text, 2},
    {Field::DeltaT, 3}, {Field::Processing, -1}, {Field::Text, 4},
};

// ASCII digits only, unlike QChar::isDigit, which also accepts the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A sign, digits and at most one decimal mark (either) with digits after it: what a spreadsheet reads
// as a number, not as a formula.
bool isPlainNumber(QStringView text)
{
    // `at` moves through the text as each part is accepted. "-12,5" is used up to its end and
    // passes, while "-12," lacks a digit after the mark and "+7-916" has characters left over, so
    // both fail.
    qsizetype at = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    const auto digits = [&] {
        const qsizetype start = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at > start;
    };
    if (!digits())
        return false;
    if (at < text.size() && (text[at] == u'.' || text[at] == u',')) {
        ++at;
        if (!digits())
            return false;
    }
    return at == text.size();
}

bool looksLikeFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    // These first characters can make a spreadsheet compute the cell. "-3.5" begins with one but
    // is a plain number and stays as it is; "-A1" or a lone "-" counts as a formula.
    const bool computes = c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
    return computes && !isPlainNumber(text);
}

// Appends the field without a copy of its text when it needs neither apostrophe nor quotes, as
// nearly every cell of a table does.
void appendField(QString &out, QStringView text, QChar separator)
{
    const bool formula = looksLikeFormula(text);
    bool quote = false;
    for (const QChar c : text) {
        if (c == separator || c == u'"' || c == u'\n' || c == u'\r') {
            quote = true;
            break;
        }
    }
    if (quote)
        out += u'"';
    // The apostrophe goes inside the quotes, as part of the field's value, and makes a spreadsheet
    // take the rest as text. With a semicolon as separator, =A1;B1 becomes "'=A1;B1".
    if (formula)
        out += u'\'';
    if (!quote) {
        out += text;
        return;
    }
    for (const QChar c : text) {
        // A quote inside a quoted field is doubled, or it would end the field early: a"b becomes
        // "a""b".
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

// The two overloads let tableText get at the meter's record in the same way for both record types.
const MeterRecord &meterRecord(const MeasurementW &m)
{
    return m.Record;
}

const MeterRecord &meterRecord(const MeterRecord &r)
{
    return r;
}

QString headingOf(const GridModel &grid, const Column &column, quint8 lang)
{
    switch (column.field) {
    case Field::Processing: return ProcessingHeading[lang];
    case Field::ExtraReading1:
    case Field::ExtraReading2:
        // A heading the table does have wins; the replacement is for an empty one.
        if (grid.heading(column.cell).isEmpty())
            return ExtraReadingHeadings[column.field == Field::ExtraReading1 ? 0 : 1][lang];
        break;
    default: break;
    }
    return grid.heading(column.cell);
}

// Texts made once for a whole file.
struct RowWriter
{
    // Held by reference, so the format must outlive the writer. In tableText it is the caller's
    // and lasts for the whole call.
    const CsvFormat &format;
    QChar decimalMark;
    QString processing;

    // One field of a row; `record` is null for a row the records do not reach, which keeps its texts.
    void append(QString &out, const Column &column, const GridRow &cells, const MeterRecord *record) const
    {
        // A column without a cell in the table gets an empty text here, so -1 is not used as an
        // index.
        const QStringView text = column.cell < 0 ? QStringView() : cells.cell(column.cell);
        // A Processing column without a record adds nothing. The field is then empty but still
        // there, because tableText writes the separators.
        if (!record || column.field == Field::Text) {
            if (column.field != Field::Processing)
                appendField(out, text, format.separator);
            return;
        }
        const MeterRecord &r = *record;
        switch (column.field) {
        case Field::Date:
            // The ISO form needs a real date and a format that does not ask for the dates as
            // shown; otherwise the table's text is written.
            if (const QDate day = recordDate(r); !format.shownDates && day.isValid())
                appendIsoDate(out, day);
            else
                appendField(out, text, format.separator);
            break;
        case Field::Time:
            if (const QTime time = recordTime(r); !format.shownDates && time.isValid())
                appendIsoTime(out, time);
            else
                appendField(out, text, format.separator);
            break;
        case Field::Moisture: appendFixed(out, moistureValue(r), decimalMark); break;
        case Field::ExtraReading1:
        case Field::ExtraReading2:
            // When extraReading gives no value, the field stays empty instead of showing a number
            // that was not measured.
            if (const auto reading =
                    extraReading(column.field == Field::ExtraReading1 ? r.AuxReading1 : r.AuxReading2))
                appendFixed(out, *reading, decimalMark);
            break;
        case Field::DeltaT: appendFixed(out, deltaTValue(r), decimalMark); break;
        case Field::Processing:
            if (withProcessing(r))
                appendField(out, processing, format.separator);
            break;
        case Field::Text: break;
        }
    }
};

template<typename Record>
QByteArray tableText(const GridModel &grid, std::span<const Column> columns,
                     const std::vector<Record> &records, int first, int last, const QStringList &comments,
                     const CsvFormat &format)
{
    const QChar separator = format.separator;
    QString text;
    const auto endLine = [&] { text += QStringLiteral("\r\n"); };
    for (const Column &column : columns) {
        // A separator follows every column, because the comment's field comes last in the heading
        // and in each row.
        appendField(text, headingOf(grid, column, format.lang), separator);
        text += separator;
    }
    appendField(text, CommentHeadingText[format.lang], separator);
    endLine();
    const RowWriter writer{format, format.decimalMark(), ProcessingText[format.lang]};
    // Rows count from 1, and the range is cut to those that exist: 0 to 500 on a table of 20
    // records writes rows 1 to 20. A range with no rows leaves the heading line alone.
    const int lastRow = std::min(last, grid.recordRows());
    // An estimate of 80 characters a row saves repeated growth of the text; longer rows still fit.
    // The limit at zero keeps a reversed range from giving a negative size.
    text.reserve(text.size() + qsizetype(std::max(lastRow - first + 1, 0)) * 80);
    for (int r = std::max(first, 1); r <= lastRow; ++r) {
        const GridRow &row = grid.row(r);
        // Row r shows records[r - 1]. The list may be shorter than the table, and the rows beyond
        // it get null and keep their shown texts.
        const MeterRecord *record =
            size_t(r - 1) < records.size() ? &meterRecord(records[size_t(r - 1)]) : nullptr;
        for (const Column &column : columns) {
            writer.append(text, column, row, record);
            text += separator;
        }
        if (r - 1 < comments.size())
            appendField(text, comments[r - 1], separator);
        endLine();
    }
    // The byte order mark tells spreadsheets that the text is UTF-8; without it many would read
    // the Cyrillic letters in a local code page.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace

QChar csvSeparatorForLang(quint8 lang)
{
    // Russian number formats use the comma as decimal mark, so spreadsheets set to Russian expect
    // a semicolon between fields.
    return lang == LangRussian ? u';' : u',';
}

QString csvField(const QString &text, QChar separator)
{
    QString field;
    appendField(field, text, separator);
    return field;
}

QByteArray csvText(const GridModel &grid, const std::vector<MeasurementW> &records, int first, int last,
                   const QStringList &comments, const CsvFormat &format)
{
    return tableText(grid, MoistureColumns, records, first, last, comments, format);
}

QByteArray csvText(const GridModel &grid, const std::vector<MeasurementGrad> &records, int first, int last,
                   const QStringList &comments, const CsvFormat &format)
{
    return tableText(grid, CalibrationColumns, records, first, last, comments, format);
}

QByteArray tableCsv(const ProjectStore &store, ProjectTable table, const GridModel &grid, int first, int last,
                    const CsvFormat &format)
{
    if (table == ProjectTable::W) {
        // The records are read from the archive file at the time of the call, while `grid` was
        // filled by the caller. Both must show the same state of the table, or values and comments
        // land on the wrong rows.
        const std::vector<MeasurementW> records = readMoistureRecords(store.archiveFileW());
        return csvText(grid, records, first, last,
                       recordComments(store.commentFile(), CommentBlock::SectionW, records), format);
    }
    const std::vector<MeasurementGrad> records = readCalibrationRecords(store.archiveFileGrad());
    return csvText(grid, records, first, last,
                   recordComments(store.commentFile(), CommentBlock::SectionGrad, records), format);
}

QString commentHeading(quint8 lang)
{
    return CommentHeadingText[lang];
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error)
{
    QSaveFile file(path);
    // The checks stop at the first failure, so a short write is not committed. QSaveFile writes to
    // a temporary file, and without a commit an existing file at `path` keeps its contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !commitWholeFile(file)) {
        error = file.errorString();
        return false;
    }
    return true;
}
