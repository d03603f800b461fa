#pragma once

#include "core/records/MeterRecord.h"
#include "core/tables/GridRow.h"

#include <QString>

class GridModel;

inline constexpr int ColumnsW = 9;
inline constexpr int ColumnsGrad = 5;

// How cells are written: the interface language and the decimal separator of the user's locale,
// both taken when a row is added (a later change of either leaves existing cells as they are).
struct CellFormat
{
    CellFormat(quint8 lang, const QString &decimalPoint);

    quint8 lang;
    QString decimalPoint;
    // Texts of the language, made once for a whole fill.
    QString sensorNames[4];
    QString withProcessing;

    // The interface language and the default locale now.
    static CellFormat current(quint8 lang);
};

GridRow moistureRow(const MeasurementW &m, const CellFormat &f);
GridRow calibrationRow(const MeasurementGrad &m, const CellFormat &f);

// The table operations: add one record's row, fill a table from its working file, empty a table.
void addMoistureRow(GridModel &grid, const MeasurementW &m, quint8 lang);
void addCalibrationRow(GridModel &grid, const MeasurementGrad &m, quint8 lang);
// Adds a row for every valid record of the file, in file order.
// A file that cannot be opened adds nothing; a trailing part shorter than a record is ignored.
void fillMoistureTable(GridModel &grid, const QString &archiveFileW, quint8 lang);
void fillCalibrationTable(GridModel &grid, const QString &archiveFileGrad, quint8 lang);
void clearGrid(GridModel &grid);
