/*
 * Loads fixed-size binary records from a working file, keeps the valid ones, and finds the stored
 * comment for each. Both record kinds share the templates readValid and comments, and the public
 * functions pick the type. Comments are matched by a key made from the record, not by position.
 */
#include "core/analysis/TableRecords.h"
#include "core/tables/CommentBlock.h"
#include "core/text/IniFile.h"

#include <QFile>
#include <QHash>

namespace {

// The two overloads let the templates reach the meter data of either record type.
const MeterRecord &meterRecord(const MeasurementW &m)
{
    return m.Record;
}

const MeterRecord &meterRecord(const MeterRecord &r)
{
    return r;
}

template<typename Record> std::vector<Record> readValid(const QString &path)
{
    std::vector<Record> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    // The file's own length bounds the allocation; a trailing part shorter than a record is ignored.
    const QByteArray bytes = file.readAll();
    // Integer division drops the incomplete tail: a file two and a half records long gives 2.
    const qsizetype whole = bytes.size() / qsizetype(sizeof(Record));
    records.reserve(size_t(whole));
    for (qsizetype i = 0; i < whole; ++i) {
        Record r;
        // Copied rather than cast, because the byte buffer need not be aligned for Record; this
        // needs a trivially copyable type.
        std::memcpy(&r, bytes.constData() + i * qsizetype(sizeof(Record)), sizeof r);
        if (isValidRecord(meterRecord(r)))
            records.push_back(r);
    }
    return records;
}

template<typename Record>
QStringList comments(const QString &commentFile, const char *section, const std::vector<Record> &records)
{
    QStringList result;
    result.reserve(qsizetype(records.size()));
    const IniFile ini(commentFile);
    const QList<QByteArray> keys = ini.keyNames(section);
    if (keys.isEmpty()) {
        result.resize(qsizetype(records.size()));
        return result;
    }
    // Keys are compared without regard to case, as the block's reader does.
    QHash<QByteArray, QString> bySection;
    bySection.reserve(keys.size());
    for (const QByteArray &key : keys) {
        // When keys differ only in case, the first one in the list wins.
        if (!bySection.contains(key.toUpper()))
            bySection.insert(key.toUpper(), CommentBlock::decodeComment(ini.readString(section, key)));
    }
    // Stored keys were upper-cased and this one is not, so a match needs makeRecordKey to give
    // upper-case letters.
    for (const Record &r : records)
        result.append(bySection.value(makeRecordKey(meterRecord(r)).toLatin1()));
    return result;
}

} // namespace

std::vector<MeasurementW> readMoistureRecords(const QString &archiveFileW)
{
    return readValid<MeasurementW>(archiveFileW);
}

std::vector<MeasurementGrad> readCalibrationRecords(const QString &archiveFileGrad)
{
    return readValid<MeasurementGrad>(archiveFileGrad);
}

QStringList recordComments(const QString &commentFile, const char *section,
                           const std::vector<MeasurementW> &records)
{
    return comments(commentFile, section, records);
}

QStringList recordComments(const QString &commentFile, const char *section,
                           const std::vector<MeterRecord> &records)
{
    return comments(commentFile, section, records);
}
