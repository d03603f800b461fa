#include "core/materials/CoefFile.h"

#include "core/lang/LangIndex.h"
#include "core/materials/MaterialFileWrite.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

MaterialCoefTableData patternTable()
{
    MaterialCoefTableData table;
    for (int i = 0; i < MaterialCoefTableSize; ++i)
        table.bytes[size_t(i)] = char(i * 7 + 3);
    return table;
}

class CoefFileTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CoefFileTest, EachSensorTypesFileByteForByte)
{
    const QByteArray header =
        QByteArray::fromHex("d4e0e9eb20eaeefdf4f4e8f6e8e5edf2eee220ece0f2e5f0e8e0ebeee220485947"
                            "4f2d322e") +
        " Materials coefficients file HYGO-2. ";
    ASSERT_EQ(header.size(), 74);
    const std::pair<quint8, const char *> cases[] = {
        {0, "Built-in"}, {1, "Planar"}, {2, "Volumetric"}, {3, "Sonde"}};
    const MaterialCoefTableData table = patternTable();
    for (const auto &[sensorType, name] : cases) {
        const QByteArray bytes = coefFileBytes(sensorType, table);
        EXPECT_EQ(bytes.size(), 1435 + qsizetype(std::strlen(name))) << name;
        EXPECT_EQ(bytes.left(74), header);
        EXPECT_EQ(bytes.mid(74, bytes.size() - 74 - 1360), QByteArray(name) + '\0');
        EXPECT_EQ(bytes.right(1360), QByteArray(table.bytes.data(), 1360));
        EXPECT_EQ(coefFileName(sensorType), QString::fromLatin1(name) + QStringLiteral("Coefficients.bin"));

        ASSERT_EQ(writeMaterialFile(path("t.bin"), bytes), MaterialFileWrite::Written);
        const CoefFileRead read = readCoefFile(path("t.bin"), sensorType);
        EXPECT_EQ(read.status, CoefFileRead::Read) << name;
        EXPECT_EQ(read.table.bytes, table.bytes) << name;
    }
}

TEST_F(CoefFileTest, RefusedFiles)
{
    const QByteArray builtIn = coefFileBytes(0, patternTable());
    QByteArray noZero = builtIn;
    noZero.replace(74, 9, "Built-inXXXXXXXX");
    QByteArray unknownSensor = builtIn;
    unknownSensor.replace(74, 8, "Built-ox");
    QByteArray badHeader = builtIn;
    badHeader[3] = 'x';
    struct Case
    {
        const char *what;
        QByteArray bytes;
        quint8 sensorType;
        CoefFileRead::Status status;
    };
    const Case cases[] = {
        {"empty", {}, 0, CoefFileRead::ReadError},
        {"88 bytes", builtIn.left(88), 0, CoefFileRead::ReadError},
        {"1442 bytes, table short", builtIn.left(1442), 0, CoefFileRead::ReadError},
        {"another sensor type", builtIn, 1, CoefFileRead::OtherSensorType},
        {"name without its zero", noZero, 0, CoefFileRead::InvalidData},
        {"unknown sensor name", unknownSensor, 0, CoefFileRead::InvalidData},
        {"wrong header", badHeader, 0, CoefFileRead::InvalidData},
        {"trailing bytes ignored", builtIn + QByteArray(500, 'z'), 0, CoefFileRead::Read},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(writeFile(path("c.bin"), c.bytes));
        const CoefFileRead read = readCoefFile(path("c.bin"), c.sensorType);
        EXPECT_EQ(read.status, c.status) << c.what;
    }
    ASSERT_TRUE(writeFile(path("c.bin"), builtIn));
    EXPECT_EQ(readCoefFile(path("c.bin"), 2).fileSensorType, 0);
    EXPECT_EQ(readCoefFile(path("absent.bin"), 0).status, CoefFileRead::CannotOpen);
}

TEST_F(CoefFileTest, AWriteReplacesTheFileWholeOrNotAtAll)
{
    ASSERT_TRUE(writeFile(path("keep.bin"), QByteArray(3000, 'e')));
    EXPECT_EQ(writeMaterialFile(path("keep.bin"), "new"), MaterialFileWrite::Written);
    EXPECT_EQ(readBytes(path("keep.bin")), "new");
    EXPECT_EQ(writeMaterialFile(path("no-such-folder/x.bin"), "new"), MaterialFileWrite::CannotCreate);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.bin")));
    EXPECT_EQ(writeMaterialFile(path("folder.bin"), "new"), MaterialFileWrite::CannotCreate);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.bin")});
}
