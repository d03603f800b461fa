/*
 * Checks the demo data made for a virtual meter, first as raw bytes and then as files on disk. The
 * archive and name table are cut up by their fixed sizes and held against each other, since
 * records refer to names by number. Seeding is then run into temporary folders, and what
 * MeterFolder reads back must equal the generated bytes. The last test changes environment
 * variables to steer where the default folder is looked for.
 */
#include "meter/DemoContent.h"
#include "core/materials/DefaultCoefTables.h"
#include "core/materials/MeterModel.h"
#include "core/records/MeterRecord.h"
#include "meter/MeterFolder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Cuts the archive into 22-byte records. The loop condition drops a shorter tail, so no record is
// read past the end: 50 bytes give two records, at 0 and 22.
QList<MeterRecord> records(const QByteArray &archive)
{
    QList<MeterRecord> out;
    for (qsizetype i = 0; i + 22 <= archive.size(); i += 22)
        out.append(meterRecordFromBytes(archive.constData() + i));
    return out;
}

} // namespace

TEST(DemoContent, ArchiveLooksLikeWeeksOfWork)
{
    const QByteArray archive = DemoContent::archive();
    ASSERT_EQ(archive.size() % 22, 0);
    const QList<MeterRecord> all = records(archive);
    EXPECT_GE(all.size(), 200);
    EXPECT_LE(all.size(), 500);

    // Each record lands in one branch: empty slots are sorted out first, then damaged ones, so
    // neither reaches the group, sensor and date checks.
    int empty = 0, damaged = 0, averaged = 0, calibrationProcessed = 0, calibrationPlain = 0;
    QSet<int> groups, sensors;
    QDate first, last;
    for (const MeterRecord &r : all) {
        if (isEmptySlot(r)) {
            ++empty;
            continue;
        }
        if (!isValidRecord(r)) {
            ++damaged;
            continue;
        }
        groups.insert(r.MaterialGroup);
        sensors.insert(r.SensorType);
        if (isCalibrationRecord(r))
            ++(r.Material ? calibrationProcessed : calibrationPlain);
        else if (r.AverageCount > 1)
            ++averaged;
        const QDate d(2000 + r.Year, r.Month, r.Day);
        ASSERT_TRUE(d.isValid());
        if (!first.isValid())
            first = d;
        // On the first pass last is still a null date, which sorts before every valid one. Equal
        // days pass, as only the date is compared.
        EXPECT_GE(d, last) << "records are in time order";
        last = d;
    }
    EXPECT_EQ(empty, 2);
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(groups, (QSet<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(sensors.size(), SensorTypeCount);
    EXPECT_GT(averaged, 0);
    EXPECT_GT(calibrationProcessed, 0);
    EXPECT_GT(calibrationPlain, 0);
    EXPECT_GE(first.daysTo(last), 21);
}

TEST(DemoContent, UserMaterialsAreNamedInBothLanguages)
{
    const QByteArray names = DemoContent::names();
    // 1600 bytes are 40 entries of 40 bytes, each with 20 bytes of Russian followed by 20 of
    // English.
    ASSERT_EQ(names.size(), 1600);
    struct Case
    {
        int entry;
        const char *ru, *en;
    };
    const Case cases[] = {{0, "Гипсокартон", "Plasterboard"}, {20, "Солома", "Straw"}, {19, "", ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(nameFieldToText(names.constData() + c.entry * 40), QString::fromUtf8(c.ru));
        EXPECT_EQ(nameFieldToText(names.constData() + c.entry * 40 + 20), QString::fromUtf8(c.en));
    }
    // Every user material the archive measured has a name.
    for (const MeterRecord &r : records(DemoContent::archive())) {
        if (isEmptySlot(r) || (r.MaterialGroup != 4 && r.MaterialGroup != 5))
            continue;
        // Group 4 fills entries 0 to 19 and group 5 entries 20 to 39, so material 0 of group 5 is
        // entry 20, at byte 800.
        const int entry = (r.MaterialGroup - 4) * 20 + r.Material;
        EXPECT_FALSE(nameFieldToText(names.constData() + entry * 40).isEmpty()) << entry;
    }
}

TEST(DemoContent, SeededFolderHoldsEveryFile)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("meter");
    QString error;
    ASSERT_TRUE(seedDemoFolder(dir, &error)) << error.toStdString();

    const MeterFolder folder(dir);
    EXPECT_EQ(folder.archive(), DemoContent::archive());
    EXPECT_EQ(folder.names(), DemoContent::names());
    EXPECT_EQ(folder.screen().size(), 1024);
    EXPECT_EQ(folder.eeprom().size(), 4096);
    for (quint8 t = 0; t < SensorTypeCount; ++t) {
        const MaterialCoefTableData defaults = defaultCoefTable(t);
        EXPECT_EQ(folder.coefs(t), QByteArray(defaults.bytes.data(), defaults.bytes.size())) << int(t);
    }
    const MeterSettings s = folder.settings();
    EXPECT_TRUE(s.Connected);
    EXPECT_EQ(s.TimeoutMs, 1000);
    EXPECT_FALSE(s.WrongNameAck.has_value());
    // Seeding may leave nothing beside the folder itself.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries) == QStringList{"meter"});

    // Seeding again restores the demo over a changed folder.
    QFile names(folder.filePath("names.bin"));
    // Opening for writing alone truncates the file, so the names are really gone before the second
    // seeding.
    ASSERT_TRUE(names.open(QIODevice::WriteOnly));
    names.close();
    ASSERT_TRUE(seedDemoFolder(dir, &error));
    EXPECT_EQ(folder.names(), DemoContent::names());
}

TEST(DemoContent, SeedingWhereNoFolderCanBeMadeFails)
{
    QTemporaryDir tmp;
    // A plain file stands where a parent folder would be needed, so the path below it cannot be
    // created.
    QFile blocker(tmp.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(seedDemoFolder(tmp.filePath("file/meter"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"file"});
}

TEST(MeterFolder, DefaultFolderIsSeededOnFirstUse)
{
    QTemporaryDir home;
    // The environment is shared by the whole process. The checks below are all EXPECT, because a
    // failed ASSERT would return before the last two lines.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldMeter = qgetenv("HYGO_VIRTUAL_METER");
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qunsetenv("HYGO_VIRTUAL_METER");

    const QString path = MeterFolder::resolve();
    EXPECT_TRUE(path.startsWith(home.path()));
    EXPECT_EQ(MeterFolder(path).archive(), DemoContent::archive());
    // A folder named by the environment is used as it is, even when empty.
    qputenv("HYGO_VIRTUAL_METER", home.filePath("empty").toLocal8Bit());
    EXPECT_EQ(MeterFolder::resolve(), home.filePath("empty"));
    EXPECT_TRUE(MeterFolder(home.filePath("empty")).archive().isEmpty());

    qputenv("XDG_DATA_HOME", oldData);
    qputenv("HYGO_VIRTUAL_METER", oldMeter);
}
