/*
 * Builds and reads coefficient files. Both directions share coefFileHeader() and sensorFileName(),
 * so what coefFileBytes() writes is what readCoefFile() compares against. The reader checks the
 * header, then the sensor name, and only then reads the table, setting the status as it goes.
 */
#include "core/materials/CoefFile.h"

#include "core/materials/MeterModel.h"
#include "core/text/Cp1251.h"

#include <QFile>

#include <cstring>

namespace {

constexpr int LongestSensorName = 14; // the name and its zero byte lie within 15 bytes

// A type out of range takes the name of type 0, in writing and reading alike.
QByteArray sensorFileName(quint8 sensorType)
{
    return QByteArray(SensorTypeNames[sensorType < SensorTypeCount ? sensorType : 0].en);
}

} // namespace

QByteArray coefFileHeader()
{
    return cp1251::encode(u"Файл коэффициентов материалов HYGO-2. Materials coefficients file HYGO-2. ");
}

QString coefFileName(quint8 sensorType)
{
    return QString::fromLatin1(sensorFileName(sensorType)) + QStringLiteral("Coefficients.bin");
}

QByteArray coefFileBytes(quint8 sensorType, const MaterialCoefTableData &table)
{
    QByteArray bytes = coefFileHeader() + sensorFileName(sensorType);
    bytes.append('\0');
    bytes.append(table.bytes.data(), MaterialCoefTableSize);
    return bytes;
}

CoefFileRead readCoefFile(const QString &path, quint8 sensorType)
{
    CoefFileRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray header = coefFileHeader();
    const qsizetype headerSize = header.size();
    // Covers the longest name with its zero byte. With a shorter name the read runs into the
    // table, which a complete file has bytes enough for.
    const QByteArray start = file.read(headerSize + LongestSensorName + 1);
    if (start.size() < headerSize + LongestSensorName + 1) {
        result.status = CoefFileRead::ReadError;
        return result;
    }
    result.status = CoefFileRead::InvalidData;
    if (!start.startsWith(header))
        return result;
    // The table starts right after this byte: with the 74-byte header and "Built-in" the zero is
    // at offset 82 and the table fills 83 to 1442.
    const qsizetype zero = start.indexOf('\0', headerSize);
    if (zero < 0)
        return result;
    const QByteArray name = start.mid(headerSize, zero - headerSize);
    if (name != sensorFileName(sensorType)) {
        // Tells a valid file of another sensor type from one whose name is unknown, which stays
        // InvalidData.
        for (quint8 t = 0; t < SensorTypeCount; ++t) {
            if (name == sensorFileName(t)) {
                result.status = CoefFileRead::OtherSensorType;
                result.fileSensorType = t;
            }
        }
        return result;
    }
    // Only the table's own bytes are read, whatever the file's size.
    const QByteArray table = file.seek(zero + 1) ? file.read(MaterialCoefTableSize) : QByteArray();
    if (table.size() != MaterialCoefTableSize) {
        result.status = CoefFileRead::ReadError;
        return result;
    }
    std::memcpy(result.table.bytes.data(), table.constData(), MaterialCoefTableSize);
    result.status = CoefFileRead::Read;
    return result;
}
