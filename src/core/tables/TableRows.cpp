/*
 * Turns binary measurement records into rows of text cells and hands them to a grid, either one
 * record at a time or a whole working file at once. A fill takes one CellFormat, reads the file in
 * blocks, drops records that fail isValidRecord and formats the rest between beginFill and
 * endFill, so its rows share one language and one decimal separator. The single-record functions
 * take a new CellFormat on each call and add the row without a validity check.
 */
#include "core/tables/TableRows.h"
#include "core/lang/LangIndex.h"
#include "core/materials/MeterModel.h"
#include "core/tables/GridModel.h"

#include <QFile>
#include <QLocale>

namespace {

const TextPair WithProcessing{" (с обработкой)", " (with processing)"};

// Reads whole records of `size` bytes in blocks and hands each valid one to `add`.
template<typename Record, typename Add> void readRecords(GridModel &grid, const QString &path, Add add)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // An upper bound: records that `add` rejects are counted here too.
    grid.reserveRows(file.size() / qint64(sizeof(Record)));
    constexpr qint64 PerBlock = 4096;
    std::vector<Record> block(PerBlock);
    for (;;) {
        // The bytes land straight in the structs, so a Record's memory layout must match the
        // file's byte for byte.
        const qint64 got =
            file.read(reinterpret_cast<char *>(block.data()), PerBlock * qint64(sizeof(Record)));
        if (got <= 0)
            break;
        const qint64 whole = got / qint64(sizeof(Record));
        for (qint64 i = 0; i < whole; ++i)
            add(block[size_t(i)]);
        // A short block is the last one: 5000 records come as 4096 and then 904. A file that fills
        // its last block exactly ends on the next read, which returns 0.
        if (got < PerBlock * qint64(sizeof(Record)))
            break;
    }
}

} // namespace

// `lang` indexes the text arrays unchecked, so it must be a valid language index.
CellFormat::CellFormat(quint8 lang, const QString &decimalPoint)
    : lang(lang)
    , decimalPoint(decimalPoint)
    , withProcessing(WithProcessing[lang])
{
    // SensorTypeCount must not exceed the four slots of sensorNames.
    for (int i = 0; i < SensorTypeCount; ++i)
        sensorNames[i] = SensorTypeNames[i][lang];
}

CellFormat CellFormat::current(quint8 lang)
{
    return {lang, QLocale().decimalPoint()};
}

namespace {

// Russian: day.month.20year; English: 20year.month.day.
void writeDate(GridRow &row, const MeterRecord &r, const CellFormat &f)
{
    // Year holds only the last two digits, so the century is written as text: 26, 9, 28 becomes
    // 2026.09.28 here and 28.09.2026 in the other branch.
    if (f.lang == LangEnglish) {
        row.write(u"20");
        row.writeNumber(r.Year, 2);
        row.write(u'.');
        row.writeNumber(r.Month, 2);
        row.write(u'.');
        row.writeNumber(r.Day, 2);
    } else {
        row.writeNumber(r.Day, 2);
        row.write(u'.');
        row.writeNumber(r.Month, 2);
        row.write(u".20");
        row.writeNumber(r.Year, 2);
    }
    row.endCell();
}

void writeTime(GridRow &row, const MeterRecord &r)
{
    row.writeNumber(r.Hour, 2);
    row.write(u':');
    row.writeNumber(r.Minute, 2);
    row.write(u':');
    row.writeNumber(r.Second, 2);
    row.endCell();
}

// value / 10^decimals with exactly that many decimals: -5 with one decimal is "-0.5".
void writeFixed(GridRow &row, qint64 value, int decimals, const CellFormat &f)
{
    quint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The sign is written apart from the digits because -5 / 10 is 0 and would lose it. Here -5
    // gives magnitude 5, then 5 / 10 = 0 and 5 % 10 = 5.
    const quint64 magnitude = value < 0 ? quint64(-value) : quint64(value);
    if (value < 0)
        row.write(u'-');
    row.writeNumber(magnitude / scale);
    row.write(f.decimalPoint);
    row.writeNumber(magnitude % scale, decimals);
}

// Room for a whole row at once; the unused part is given back when the row is done.
constexpr qsizetype RowReserve = 80;

} // namespace

GridRow moistureRow(const MeasurementW &m, const CellFormat &f)
{
    const MeterRecord &r = m.Record;
    GridRow row;
    row.reserve(RowReserve);
    writeDate(row, r, f);
    writeTime(row, r);
    // The stored number is shown as signed, so 0xFFFFFFFF appears as -1. It is widened to 64 bits
    // before negation, as the lowest 32-bit value has no positive counterpart.
    const qint32 number = qint32(r.Number);
    if (number < 0)
        row.write(u'-');
    row.writeNumber(number < 0 ? quint64(-qint64(number)) : quint64(number));
    row.endCell();
    row.append(storedMaterialName(m, f.lang));
    writeFixed(row, r.Value, 1, f);
    row.endCell();
    // An unknown sensor type falls back to the first name, which keeps the index inside the array.
    row.append(f.sensorNames[r.SensorType < SensorTypeCount ? r.SensorType : 0]);
    // A count of 0 or 1 leaves the cell blank, but the cell is still ended so that later columns
    // stay in place.
    if (r.AverageCount > 1)
        row.writeNumber(r.AverageCount);
    row.endCell();
    for (const quint16 aux : {r.AuxReading1, r.AuxReading2}) {
        // 0xFFFF means no reading and gives an empty cell. Other readings are whole units, scaled
        // to fit writeFixed: 25 becomes 250 and prints as 25.0.
        if (aux != 0xFFFF)
            writeFixed(row, qint64(aux) * 10, 1, f);
        row.endCell();
    }
    row.squeeze();
    return row;
}

GridRow calibrationRow(const MeasurementGrad &r, const CellFormat &f)
{
    GridRow row;
    row.reserve(RowReserve);
    writeDate(row, r, f);
    writeTime(row, r);
    row.writeNumber(r.Number, 2);
    row.endCell();
    writeFixed(row, r.Value, 2, f);
    // Material serves as a flag here, and the suffix joins the value's cell: 1234 with a nonzero
    // Material reads "12.34 (with processing)".
    if (r.Material != 0) // Processed
        row.write(f.withProcessing);
    row.endCell();
    row.append(f.sensorNames[r.SensorType < SensorTypeCount ? r.SensorType : 0]);
    row.squeeze();
    return row;
}

void addMoistureRow(GridModel &grid, const MeasurementW &m, quint8 lang)
{
    grid.addLine(moistureRow(m, CellFormat::current(lang)));
}

void addCalibrationRow(GridModel &grid, const MeasurementGrad &m, quint8 lang)
{
    grid.addLine(calibrationRow(m, CellFormat::current(lang)));
}

void fillMoistureTable(GridModel &grid, const QString &archiveFileW, quint8 lang)
{
    const CellFormat f = CellFormat::current(lang);
    grid.beginFill();
    readRecords<MeasurementW>(grid, archiveFileW, [&](const MeasurementW &m) {
        if (!isValidRecord(m.Record))
            return;
        grid.addLine(moistureRow(m, f));
    });
    grid.endFill();
}

void fillCalibrationTable(GridModel &grid, const QString &archiveFileGrad, quint8 lang)
{
    const CellFormat f = CellFormat::current(lang);
    grid.beginFill();
    readRecords<MeasurementGrad>(grid, archiveFileGrad, [&](const MeasurementGrad &r) {
        if (!isValidRecord(r))
            return;
        grid.addLine(calibrationRow(r, f));
    });
    grid.endFill();
}

void clearGrid(GridModel &grid)
{
    grid.clearGrid();
}
