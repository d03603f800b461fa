#pragma once

#include "core/materials/MaterialTables.h"

#include <QByteArray>
#include <QString>

// The coefficients file: the header text, the sensor type's English name, a zero byte and the
// 1360-byte table. Anything after the table is ignored.
QByteArray coefFileHeader(); // 74 bytes of Windows-1251, no terminator

// "Built-inCoefficients.bin" and the like: the file name offered for a sensor type.
QString coefFileName(quint8 sensorType);

QByteArray coefFileBytes(quint8 sensorType, const MaterialCoefTableData &table);

struct CoefFileRead
{
    enum Status {
        Read,
        CannotOpen,
        ReadError,       // too short for the header, the name or the table
        InvalidData,     // not a coefficients file
        OtherSensorType, // a coefficients file of fileSensorType
    };
    Status status = CannotOpen;
    quint8 fileSensorType = 0;
    MaterialCoefTableData table;
};

// Reads the file as a table of sensorType's coefficients.
CoefFileRead readCoefFile(const QString &path, quint8 sensorType);
