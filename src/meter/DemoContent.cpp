/*
 * Builds the contents of a virtual meter's folder in memory and writes them out: an archive of
 * measurements, material names, a screen, a memory image, settings and a coefficient table for
 * each sensor type. The archive comes from a generator with a fixed seed, so the order of draws is
 * part of the result: adding, removing or moving one changes what follows. The memory image
 * repeats the start of that archive, and the material numbers drawn for it point into the same
 * lists that fill the name table. seedDemoFolder ties these together and stops at the first
 * failure.
 */
#include "meter/DemoContent.h"

#include "core/materials/DefaultCoefTables.h"
#include "core/materials/MeterModel.h"
#include "core/records/MeterRecord.h"
#include "meter/MeterFolder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace {

// A fixed generator, so every seeded folder holds the same archive.
class Dice
{
public:
    int below(int n)
    {
        // The multiplication is meant to wrap at 64 bits. The result uses the upper bits, since
        // the low bits of such a generator repeat in short cycles. `n` must be positive.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return int((m_state >> 33) % quint64(n));
    }
    // Both ends are included: between(2, 10) is 2 + below(9), so 2 to 10.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    quint64 m_state = 0x48594730322ull;
};

struct NamedMaterial
{
    const char *ru, *en;
};

// The position in this list is the material number in group 4, so reordering it renames
// measurements. It can hold at most 20 entries, because names() starts the processing materials at
// entry 20.
const NamedMaterial NewMaterials[] = {
    {"Гипсокартон", "Plasterboard"},
    {"Пенобетон D500", "Foam concrete D500"},
    {"Штукатурка", "Plaster"},
    {"Ламинат", "Laminate"},
    {"Фанера", "Plywood"},
    {"ДСП", "Chipboard"},
    {"Газобетон D400", "Aerated D400"},
    {"Торф", "Peat"},
};
const NamedMaterial NewProcessingMaterials[] = {
    {"Солома", "Straw"},
    {"Зерно пшеницы", "Wheat grain"},
    {"Опилки", "Sawdust"},
};

// Moisture in 0.1 % that is typical for each group.
const int ValueRange[6][2] = {{70, 260}, {15, 65}, {8, 45}, {20, 180}, {10, 120}, {60, 220}};

MeterRecord measurement(Dice &dice, quint32 number, const QDateTime &when)
{
    // Zeroing first gives the fields not set below a known value, such as AverageCount in
    // calibration records.
    MeterRecord r{};
    r.Number = number;
    r.Second = quint8(when.time().second());
    r.Minute = quint8(when.time().minute());
    r.Hour = quint8(when.time().hour());
    r.Day = quint8(when.date().day());
    r.Month = quint8(when.date().month());
    r.Year = quint8(when.date().year() - 2000);
    r.SensorType = quint8(dice.below(SensorTypeCount));
    r.AuxReading1 = 0xFFFF;
    r.AuxReading2 = 0xFFFF;

    // The thresholds are cumulative percentages: 0 to 5 makes a calibration record, 6 to 39 picks
    // group 0 (34 %), and 94 to 99 picks group 5 (6 %).
    const int roll = dice.below(100);
    if (roll < 6) {
        r.MaterialGroup = CalibrationGroup;
        r.Material = quint8(dice.below(2)); // with or without processing
        // Calibration values have two decimals, so this range reads as 8.50 to 48.00 in the
        // calibration table.
        r.Value = qint16(dice.between(850, 4800));
    } else {
        const int group = roll < 40 ? 0 : roll < 60 ? 1 : roll < 70 ? 2 : roll < 84 ? 3 : roll < 94 ? 4 : 5;
        r.MaterialGroup = quint8(group);
        // Groups 4 and 5 are limited to the entries that names() fills, so no measurement refers
        // to a blank name.
        const int named = group == 4   ? int(std::size(NewMaterials))
                          : group == 5 ? int(std::size(NewProcessingMaterials))
                                       : MaterialCountInGroup[size_t(group)];
        r.Material = quint8(dice.below(named));
        r.AverageCount = quint8(dice.below(3) == 0 ? dice.between(2, 10) : 1);
        r.Value = qint16(dice.between(ValueRange[group][0], ValueRange[group][1]));
        if (dice.below(5) == 0) {
            r.AuxReading1 = quint16(dice.between(200, 900));
            r.AuxReading2 = quint16(dice.between(10, 40));
        }
    }
    // Must stay last: a field changed after this would no longer agree with the check word.
    r.Check = recordCheck(&r);
    return r;
}

void append(QByteArray &out, const MeterRecord &r)
{
    // The struct is stored as it lies in memory, so its size must equal the RecordSize of 22 given
    // in meterIni().
    out.append(reinterpret_cast<const char *>(&r), sizeof r);
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    // Without a successful commit, QSaveFile leaves any earlier file at `path` untouched.
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
}

} // namespace

namespace DemoContent {

// Six weeks of work days, six to fourteen measurements each; an empty slot of either kind and one
// record whose check word was damaged sit among them.
QByteArray archive()
{
    Dice dice;
    QByteArray out;
    QDateTime when(QDate(2026, 9, 28), QTime(8, 30));
    quint32 number = 1;
    for (int day = 0; day < 42; ++day) {
        // The start date is a Monday, so the 42 days hold 30 work days.
        const QDate date = QDate(2026, 9, 28).addDays(day);
        if (date.dayOfWeek() > 5)
            continue;
        when = QDateTime(date, QTime(8, dice.between(0, 59), dice.between(0, 59)));
        const int count = dice.between(6, 14);
        for (int i = 0; i < count; ++i) {
            // Even 14 steps of 2400 s from 08:59:59 end at 18:19:59, so a day's records never run
            // past midnight.
            when = when.addSecs(dice.between(40, 2400));
            append(out, measurement(dice, number++, when));
        }
        // Days 9 and 17 are a Wednesday and a Thursday. On a weekend day the `continue` above
        // would skip these special records.
        if (day == 9) {
            MeterRecord empty;
            std::memset(&empty, 0xFF, sizeof empty);
            append(out, empty);
        }
        if (day == 17) {
            MeterRecord damaged = measurement(dice, number++, when.addSecs(60));
            // Flipping two bits guarantees a mismatch with the computed check word. The record
            // still uses up a number, so readers that drop it see a gap.
            damaged.Check ^= 0x0404;
            append(out, damaged);
        }
    }
    append(out, MeterRecord{});
    return out;
}

QByteArray names()
{
    // 40 entries of 40 bytes, each a 20-byte Russian field followed by a 20-byte English one.
    // "Wheat grain" is entry 21, so its Russian name starts at 840 and its English name at 860.
    QByteArray table(1600, '\0');
    auto put = [&](int entry, const NamedMaterial &m) {
        textToNameField(QString::fromUtf8(m.ru), table.data() + entry * 40);
        textToNameField(QString::fromUtf8(m.en), table.data() + entry * 40 + 20);
    };
    for (int i = 0; i < int(std::size(NewMaterials)); ++i)
        put(i, NewMaterials[i]);
    for (int i = 0; i < int(std::size(NewProcessingMaterials)); ++i)
        put(20 + i, NewProcessingMaterials[i]);
    return table;
}

// An identification block, the start of the archive as the meter mirrors it, and erased cells.
QByteArray eeprom()
{
    QByteArray image(MeterFolder::DefaultEepromSize, char(0xFF));
    const QByteArray id = "HYGO-2 SN 0217 FW 2.07";
    image.replace(0, id.size(), id);
    // 64 records of 22 bytes make 1408 bytes, well within the archive, which has at least 30 × 6
    // records. They fill offsets 256 to 1663, so the image must be at least 1664 bytes long to
    // keep its size.
    const QByteArray records = archive().first(22 * 64);
    image.replace(256, records.size(), records);
    return image;
}

QByteArray meterIni()
{
    // The fault keys are commented out, so the section is present but sets nothing.
    return "; Virtual HYGO-2 meter. See docs/virtual-meter.md for every key.\r\n"
           "[Meter]\r\n"
           "Info=HYGO-2 virtual meter, firmware 2.07\r\n"
           "ProtocolVersion=1\r\n"
           "RecordSize=22\r\n"
           "EepromBlockSize=256\r\n"
           "Connected=Y\r\n"
           "TimeoutMs=1000\r\n"
           "LatencyMs=0\r\n"
           "[Faults]\r\n"
           "; DisconnectAtRecord=100\r\n"
           "; WrongNameAck=21\r\n";
}

} // namespace DemoContent

bool seedDemoFolder(const QString &dir, QString *error, bool colourScreen)
{
    // A new folder is filled beside its place and renamed into it, so a reader never sees half of it.
    const bool fresh = !QFileInfo::exists(dir);
    // The process number keeps two programs seeding the same place apart, and a sibling name lets
    // the final rename stay within one parent folder. An existing folder is written in place, file
    // by file.
    const QString target =
        fresh ? dir + QStringLiteral(".seeding-%1").arg(QCoreApplication::applicationPid()) : dir;
    // Clears leftovers from an earlier run that had the same process number.
    if (fresh)
        QDir(target).removeRecursively();
    if (!QDir().mkpath(target)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(target);
        return false;
    }
    const QDir folder(target);
    // The chain stops at the first failure, so `error` keeps the message of the file that failed.
    bool ok = writeFile(folder.filePath("archive.bin"), DemoContent::archive(), error) &&
              writeFile(folder.filePath("names.bin"), DemoContent::names(), error) &&
              writeFile(folder.filePath("screen.bin"),
                        colourScreen ? DemoContent::colourScreen() : DemoContent::screen(), error) &&
              writeFile(folder.filePath("eeprom.bin"), DemoContent::eeprom(), error) &&
              writeFile(folder.filePath("meter.ini"), DemoContent::meterIni(), error);
    for (quint8 t = 0; ok && t < SensorTypeCount; ++t) {
        const MaterialCoefTableData table = defaultCoefTable(t);
        ok = writeFile(folder.filePath(QStringLiteral("coef%1.bin").arg(t)),
                       QByteArray(table.bytes.data(), qsizetype(table.bytes.size())), error);
    }
    // The rename comes only after every file is written. If it fails, clearing `ok` also triggers
    // the cleanup below.
    if (ok && fresh && !QDir().rename(target, dir)) {
        ok = false;
        if (error)
            *error = QStringLiteral("cannot rename %1 to %2").arg(target, dir);
    }
    // Only the temporary folder is removed. A folder that existed before stays, including any
    // files already replaced in it.
    if (!ok && fresh)
        QDir(target).removeRecursively();
    return ok;
}
