/*
 * Presents the files of one directory as the meter's memory and evens out missing or odd-sized
 * ones before the simulator sees them. Tables are padded to a fixed size, the archive is cut to
 * whole records, and absent images become zeros. Only the path is kept in the object, so a stored
 * table is what the next read returns.
 */
#include "meter/MeterFolder.h"

#include "core/device/MeterProtocol.h"
#include "core/materials/MaterialTables.h"
#include "meter/DemoContent.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

MeterFolder::MeterFolder(QString path)
    : m_path(std::move(path))
{}

QString MeterFolder::filePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}

QByteArray MeterFolder::settingsFile() const
{
    QFile file(filePath(QStringLiteral("meter.ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

MeterSettings MeterFolder::settings() const
{
    return MeterSettings::parse(settingsFile());
}

QByteArray MeterFolder::readFile(const QString &name, qint64 maxSize) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(maxSize);
}

QByteArray MeterFolder::readFixed(const QString &name, qint64 size) const
{
    QByteArray bytes = readFile(name, size);
    // readFile returns at most size bytes, so the padding count is not negative. A missing file
    // gives a table of zeros.
    bytes.append(size - bytes.size(), '\0');
    return bytes;
}

QByteArray MeterFolder::archive() const
{
    QByteArray bytes =
        readFile(QStringLiteral("archive.bin"), qint64(MaxArchiveRecords) * MeterProtocol::RecordSize);
    // With 22-byte records, a file of 50 bytes yields 44.
    bytes.truncate(bytes.size() - bytes.size() % MeterProtocol::RecordSize);
    return bytes;
}

QByteArray MeterFolder::names() const
{
    return readFixed(QStringLiteral("names.bin"), MaterialNamesTableSize);
}

QByteArray MeterFolder::coefs(quint8 sensorType) const
{
    return readFixed(QStringLiteral("coef%1.bin").arg(sensorType), MaterialCoefTableSize);
}

QByteArray MeterFolder::screen() const
{
    // Only an absent file gets the zero image; one that exists but is empty is passed on as empty.
    if (!QFile::exists(filePath(QStringLiteral("screen.bin"))))
        return QByteArray(MeterProtocol::MonoScreenSize, '\0');
    return readFile(QStringLiteral("screen.bin"), MeterProtocol::ColourScreenSize);
}

QByteArray MeterFolder::eeprom() const
{
    if (!QFile::exists(filePath(QStringLiteral("eeprom.bin"))))
        return QByteArray(DefaultEepromSize, '\0');
    // Far more than any meter holds; keeps a stray large file from being read into memory.
    return readFile(QStringLiteral("eeprom.bin"), MaxEepromSize);
}

bool MeterFolder::store(const QString &name, const QByteArray &bytes) const
{
    if (!QDir().mkpath(m_path))
        return false;
    // The data goes to a temporary file that replaces the old one on commit, so a failed open or
    // short write leaves the previous table intact.
    QSaveFile file(filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool MeterFolder::storeNames(const QByteArray &table) const
{
    return store(QStringLiteral("names.bin"), table);
}

bool MeterFolder::storeCoefs(quint8 sensorType, const QByteArray &table) const
{
    return store(QStringLiteral("coef%1.bin").arg(sensorType), table);
}

QString MeterFolder::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/hygo-virtual-meter");
}

QString MeterFolder::resolve()
{
    // A folder named here is returned as it stands, neither created nor seeded.
    const QString fromEnvironment = qEnvironmentVariable("HYGO_VIRTUAL_METER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString path = defaultPath();
    // Seeding depends on the folder being absent, so a default folder the user has edited or
    // emptied is left alone.
    if (!QDir(path).exists())
        seedDemoFolder(path);
    return path;
}
