#pragma once

#include "core/records/MeterRecord.h"

#include <QString>
#include <QStringList>

#include <vector>

// The valid records of a working file in file order, which is the order of the table's rows:
// record i is table row i + 1.
std::vector<MeasurementW> readMoistureRecords(const QString &archiveFileW);
std::vector<MeasurementGrad> readCalibrationRecords(const QString &archiveFileGrad);

// The comment of each record, in the records' order; empty where none is stored. The comment
// block is read once, so a table of 100,000 rows does not open the file per row.
QStringList recordComments(const QString &commentFile, const char *section,
                           const std::vector<MeasurementW> &records);
QStringList recordComments(const QString &commentFile, const char *section,
                           const std::vector<MeterRecord> &records);
