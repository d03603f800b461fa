/*
 * Runs each kind of request to the meter through the real worker against a scripted USB device. A
 * case puts the meter's answers into the replies as one run of bytes, fills the requester's tables
 * if they are to be sent, starts the rig and makes the request. It then compares the commands
 * written, the sizes of the reads, the tables or records received and what the view was shown.
 * Replies and tables have to be set before the request is made, and the order of the bytes in the
 * replies must follow the order of the worker's reads.
 */
#include "support/DeviceRig.h"
#include "support/LittleEndian.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/device/ScreenArea.h"
#include "core/device/USBState.h"
#include "core/lang/LangIndex.h"
#include "core/materials/MaterialTables.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Since 7 and 256 have no common factor, the values repeat only after 256 bytes, so neighbouring
// chunks differ and a chunk put in the wrong place next to its own is noticed. The seed tells one
// table from another: seed 3 starts with 3, 10, 17.
QByteArray pattern(int size, int seed)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    return b;
}

// The meter's answers to the 85 chunks of a coefficient table (the first 40 answer a names table).
QByteArray acknowledgements()
{
    QByteArray acks;
    // Chunk i is acknowledged by the byte i, counted from zero, so the value matters and not just
    // that a byte came.
    for (int i = 0; i < 85; ++i)
        acks.append(char(i));
    return acks;
}

// The sizes of the reads for one transfer: the head is usually the 4 bytes of the length, followed
// by equal chunks.
QList<int> repeated(std::initializer_list<int> head, int value, int count)
{
    QList<int> l(head);
    for (int i = 0; i < count; ++i)
        l << value;
    return l;
}

// A valid record with nothing but its number and group set.
QByteArray record(quint32 number, quint8 group)
{
    return TestRecord(number).group(group).aux(0, 0).bytes();
}

// Builds the answers to the four commands of an archive read in the order they are sent. The count
// in the archive header is given apart from the records, so a case can let the two disagree. The
// names must be 1600 bytes long, as the length before them is fixed, and the stream header at the
// end takes 2 + 2 + 4 = 8 bytes.
QByteArray archiveReply(quint16 headerCount, const QList<QByteArray> &records, const QByteArray &names)
{
    QByteArray r = le32(9) + "HYGO-2 v1";                          // information text
    r += le32(4) + bytes({1, 22}) + le16(headerCount);             // archive header
    r += le32(1600) + names;                                       // material names
    r += le16(quint16(records.size())) + bytes({0, 0}) + le32(22); // record stream header
    for (const QByteArray &rec : records)
        r += rec;
    return r;
}

// Holds no state: each test makes its own DeviceRig, so replies and tables cannot pass from one
// test to the next.
class Transactions : public ::testing::Test
{
protected:
};

} // namespace

TEST_F(Transactions, ArchiveReadSendsTheFourCommandsAndHandsEveryRecordToTheIntake)
{
    DeviceRig rig;
    QList<QByteArray> records;
    for (quint32 i = 1; i <= 20; ++i)
        records << record(i, i % 2 ? 6 : 0);
    const QByteArray names = pattern(1600, 3);
    rig.usb.replies = archiveReply(20, records, names);
    rig.start();

    EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Completed);

    // A command is its number followed by the complement of that number, so 1 goes with 0xFE and 6
    // with 0xF9. The names are asked for before the records, because the intake is given the names
    // together with each record.
    EXPECT_EQ(rig.usb.writes(),
              (QList<QByteArray>{bytes({1, 0xFE}), bytes({2, 0xFD}), bytes({6, 0xF9}), bytes({3, 0xFC})}));
    // The length and the 9 bytes of the information text, the length and the 4 bytes of the
    // archive header, then the length of the names. The names follow in 40 chunks of 40, then the
    // 8 bytes of the stream header and one read for each record.
    QList<int> reads = {4, 9, 4, 4, 4};
    for (int k = 0; k < 40; ++k)
        reads << 40;
    reads << 8;
    for (int i = 0; i < 20; ++i)
        reads << 22;
    EXPECT_EQ(rig.usb.reads(), reads);
    EXPECT_EQ(rig.intake, records);
    EXPECT_EQ(QByteArray(rig.tables.names.bytes.data(), 1600), names);
    EXPECT_EQ(rig.view.progress.first(), 5);
    // Records count from zero and share the 95 percent left after the first 5, so the last of 20
    // shows 19 * 95 / 20 + 5 = 95.
    EXPECT_EQ(rig.view.progress.last(), 19 * 95 / 20 + 5);
    EXPECT_TRUE(rig.view.steps.contains(QStringLiteral("summary")));
    EXPECT_EQ(rig.view.links.last(), QStringLiteral("gray"));
    EXPECT_FALSE(rig.view.progressVisible);
    EXPECT_FALSE(rig.view.offWindowThread);
    rig.worker->stop();
    EXPECT_FALSE(rig.usb.deviceOpen());
}

// A record that comes short is handed on with zeros for the missing bytes, never with the bytes of
// the record before it (which would pass its check and be filed twice).
TEST_F(Transactions, AShortRecordTransferLeavesNoBytesOfTheRecordBefore)
{
    DeviceRig rig;
    const QByteArray whole = record(1, 0);
    // Both headers promise two records, but the second one ends after 10 of its 22 bytes. The read
    // still completes, with 12 zeros added.
    rig.usb.replies = archiveReply(2, {whole, whole.left(10)}, pattern(1600, 1));
    rig.start();
    EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Completed);
    EXPECT_EQ(rig.intake, (QList<QByteArray>{whole, whole.left(10) + QByteArray(12, 0)}));
}

TEST_F(Transactions, ArchiveHeaderRefusalsShowTheReasonThenTheVersionText)
{
    struct Case
    {
        const char *name;
        QByteArray header;
        const char *reason;
    };
    // Each header breaks one field and keeps the others valid, so the reason shown can come from
    // that field alone. The count 2501 is one above the largest that is accepted.
    const Case cases[] = {
        {"protocol 2", bytes({2, 22}) + le16(5), "Неверная версия протокола"},
        {"record size 21", bytes({1, 21}) + le16(5), "Не совпадает размер результата в архиве"},
        {"2501 records", bytes({1, 22}) + le16(2501), "Количество записей превышает размер архива"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRig rig;
        // The information text is empty here: a length of zero, with the length of the archive
        // header straight after it.
        rig.usb.replies = le32(0) + le32(4) + c.header;
        rig.start();
        EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Failed);
        EXPECT_EQ(rig.view.statuses,
                  (QStringList{QString::fromUtf8(c.reason),
                               QStringLiteral("Чтение из прибора невозможно (возможно, устаревшая версия "
                                              "программы связи)")}));
        EXPECT_EQ(rig.usb.writes().size(), 2) << "no names and no records are asked for";
        EXPECT_TRUE(rig.intake.isEmpty());
        EXPECT_FALSE(rig.usb.deviceOpen());
        EXPECT_FALSE(rig.view.progressVisible);
    }
}

// A header reply shorter than its fields reads as zeros there, never as the header of the read before.
TEST_F(Transactions, AShortArchiveHeaderKeepsNothingOfTheHeaderBefore)
{
    DeviceRig rig;
    // The same worker serves both reads, so a header kept from the first would pass again. The
    // second read gets two zero lengths and no header bytes, and its protocol therefore reads as
    // 0, which is refused.
    rig.usb.replies = archiveReply(1, {record(1, 0)}, pattern(1600, 2)) + le32(0) + le32(0);
    rig.start();
    ASSERT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Completed);
    // Drops what the first read showed, so that the first status below belongs to the second read.
    rig.view.statuses.clear();
    EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Failed);
    EXPECT_EQ(rig.view.statuses.value(0), QStringLiteral("Неверная версия протокола"));
    EXPECT_EQ(rig.intake.size(), 1) << "the second read filed nothing";
}

TEST_F(Transactions, AnArchiveOf2500RecordsIsRead)
{
    DeviceRig rig;
    QList<QByteArray> records;
    for (quint32 i = 1; i <= 2500; ++i)
        records << record(i, 0);
    rig.usb.replies = archiveReply(2500, records, QByteArray(1600, 'n'));
    rig.start();
    EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Completed);
    EXPECT_EQ(rig.intake.size(), 2500);
    // One step for each percent, not one for each record.
    QList<int> percents;
    // Record 0 shows 5 and record 2499 shows 2499 * 95 / 2500 + 5 = 99. About 26 records share
    // each percent, and a value equal to the one before is not shown again.
    for (int p = 5; p <= 99; ++p)
        percents << p;
    EXPECT_EQ(rig.view.progress, percents);
}

TEST_F(Transactions, AnEmptyArchiveCompletesAfterTheHeaderWithTheLinkGray)
{
    DeviceRig rig;
    // Protocol 1, record size 22 and a count of zero. The read ends there as a success, without
    // asking for names or records, and the summary is still shown once.
    rig.usb.replies = le32(0) + le32(4) + bytes({1, 22, 0, 0});
    rig.start();
    EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Completed);
    EXPECT_EQ(rig.view.steps.count(QStringLiteral("summary")), 1);
    EXPECT_EQ(rig.usb.writes().size(), 2);
    EXPECT_TRUE(rig.intake.isEmpty());
    EXPECT_EQ(rig.view.link, QColor(128, 128, 128));
    EXPECT_FALSE(rig.usb.deviceOpen());
    EXPECT_FALSE(rig.view.progressVisible);
}

TEST_F(Transactions, TheStreamHeaderCountRulesAndAWrongRecordSizeIsRefused)
{
    {
        DeviceRig rig;
        QByteArray reply = archiveReply(3, {}, QByteArray(1600, 0));
        // Takes off the 8 bytes of the stream header that archiveReply wrote for an empty list, so
        // that another one can follow the names.
        reply.chop(8);
        // The archive header says 3 and the stream header 2. The worker goes by the second, and
        // would otherwise wait for a record that never comes.
        reply += le16(2) + bytes({0, 0}) + le32(22) + record(1, 0) + record(2, 0);
        rig.usb.replies = reply;
        rig.start();
        EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Completed);
        EXPECT_EQ(rig.intake.size(), 2);
    }
    {
        DeviceRig rig;
        QByteArray reply = archiveReply(3, {}, QByteArray(1600, 0));
        reply.chop(8);
        // The archive header has the right record size, so it is the size of 23 in the stream
        // header that ends the read, before a record reaches the intake.
        reply += le16(1) + bytes({0, 0}) + le32(23) + record(1, 0);
        rig.usb.replies = reply;
        rig.start();
        EXPECT_EQ(rig.request(DeviceRequest::DataRd), RequestResult::Failed);
        EXPECT_TRUE(rig.intake.isEmpty());
        EXPECT_EQ(rig.view.statuses.first(), QStringLiteral("Не совпадает размер результата в архиве"));
    }
}

TEST_F(Transactions, AnInformationTextOf150BytesIsCutTo99)
{
    DeviceRig rig;
    rig.usb.replies = le32(150) + QByteArray(150, 'i');
    rig.start();
    // The replies end with the text, so how the request ends says nothing here; what counts is
    // that the second read asks for 99 bytes and not for the 150 announced.
    rig.request(DeviceRequest::DataRd);
    EXPECT_EQ(rig.usb.reads().mid(0, 2), (QList<int>{4, 99}));
}

TEST_F(Transactions, NamesAndCoefficientFailuresNameTheFailedStep)
{
    struct Case
    {
        const char *name;
        DeviceRequest request;
        QByteArray replies;
        // The number of the write or read that fails, counted from 1 and with the command or the
        // length as the first; 0 lets them all through.
        int failWrite;
        int failRead;
        QString russian;
        QString english;
    };
    const QByteArray acks = acknowledgements();
    QByteArray wrong21 = acks.left(40);
    // The acknowledgement of the 21st name should be 20. A wrong value has to stop the transfer
    // just as a missing byte does.
    wrong21[20] = 7;
    // The numbers in the texts do not all count alike. Reading names counts from zero: read 1 is
    // the length, so read 8 is the seventh chunk and is reported as No. 6. The other transfers
    // count from one: read 86 is coefficient chunk 85, write 22 is name 21 after the command, and
    // write 4 is the third material.
    const Case cases[] = {
        {"names length 1599", DeviceRequest::MaterialsNamesRd, le32(1599) + QByteArray(1599, 0), 0, 0,
         QStringLiteral("Ошибка чтения имен материалов (не совпала длина)"),
         QStringLiteral("Error reading the names of materials (the length does not match)")},
        {"names command",
         DeviceRequest::MaterialsNamesRd,
         {},
         1,
         0,
         QStringLiteral("Ошибка чтения имен материалов (передача команды)"),
         QStringLiteral("Error reading the names of materials (sending the command)")},
        {"names length lost",
         DeviceRequest::MaterialsNamesRd,
         {},
         0,
         0,
         QStringLiteral("Ошибка чтения имен материалов (чтение длины)"),
         QStringLiteral("Error reading the names of materials (reading the length)")},
        {"names chunk 7", DeviceRequest::MaterialsNamesRd, le32(1600) + QByteArray(1600, 0), 0, 8,
         QStringLiteral("Ошибка чтения имен материалов (чтение имен №6)"),
         QStringLiteral("Error reading the names of materials (reading names No. 6)")},
        {"21st name ack wrong", DeviceRequest::MaterialsNamesWr, wrong21, 0, 0,
         QStringLiteral("Ошибка записи имен материалов (прием подтверждения имени №21)"),
         QStringLiteral(
             "Error writing the names of materials (receiving the acknowledgement of name No. 21)")},
        {"21st name not sent", DeviceRequest::MaterialsNamesWr, acks.left(40), 22, 0,
         QStringLiteral("Ошибка записи имен материалов (передача имени №21)"),
         QStringLiteral("Error writing the names of materials (sending name No. 21)")},
        {"coef length 1361", DeviceRequest::MaterialsCoefRd, le32(1361), 0, 0,
         QStringLiteral("Ошибка чтения коэффициентов материалов (не совпала длина)"),
         QStringLiteral("Error reading coefficients of materials (the length does not match)")},
        {"coef chunk 85", DeviceRequest::MaterialsCoefRd, le32(1360) + QByteArray(1360, 0), 0, 86,
         QStringLiteral("Ошибка чтения коэффициентов материалов (чтение коэффициентов №85)"),
         QStringLiteral("Error reading coefficients of materials (reading coefficients No. 85)")},
        {"coef 3rd not sent", DeviceRequest::MaterialsCoefWr, acks, 4, 0,
         QStringLiteral("Ошибка записи коэффициентов материалов (передача коэффициентов материала №3)"),
         QStringLiteral(
             "Error writing coefficients of materials (sending the coefficients of material No. 3)")},
        {"coef ack 85 missing", DeviceRequest::MaterialsCoefWr, acks.left(84), 0, 0,
         QStringLiteral(
             "Ошибка записи коэффициентов материалов (прием подтверждения коэффициентов материала №85)"),
         QStringLiteral("Error writing coefficients of materials (receiving the acknowledgement of the "
                        "coefficients of material No. 85)")},
    };
    for (const Case &c : cases) {
        for (quint8 lang : {LangRussian, LangEnglish}) {
            const QString expected = lang == LangRussian ? c.russian : c.english;
            SCOPED_TRACE(std::string(c.name) + (lang == LangEnglish ? " en" : " ru"));
            DeviceRig rig;
            rig.texts.setLanguage(lang);
            rig.usb.replies = c.replies;
            rig.usb.failWriteNumber = c.failWrite;
            rig.usb.failReadNumber = c.failRead;
            rig.start();
            EXPECT_EQ(rig.request(c.request), RequestResult::Failed);
            // value gives an empty string when no status was shown, so a missing message fails the
            // comparison instead of stopping the run.
            EXPECT_EQ(rig.view.statuses.value(0), expected);
            EXPECT_EQ(rig.view.link, QColor(255, 0, 0));
            EXPECT_FALSE(rig.view.progressVisible);
            // The failure stays visible as a red link while the worker itself is already back to
            // idle.
            EXPECT_EQ(rig.worker->state(), StateIdle);
        }
    }
}

TEST_F(Transactions, AFailedNamesReadLeavesTheTableAsItWas)
{
    DeviceRig rig;
    rig.tables.names.bytes.fill('k');
    // Half of the names arrive, 20 chunks of 40, before the replies run out. The requester's table
    // must not show them, so what is received may replace it only when the whole table is there.
    rig.usb.replies = le32(1600) + QByteArray(800, 'x');
    rig.start();
    EXPECT_EQ(rig.request(DeviceRequest::MaterialsNamesRd), RequestResult::Failed);
    EXPECT_EQ(QByteArray(rig.tables.names.bytes.data(), 1600), QByteArray(1600, 'k'));
}

// The requester and the worker each keep their own tables: what a request sends is the requester's
// tables as they were when it was made, and only the tables received come back with its end. The
// window thread writes its tables all through the request, which ThreadSanitizer would report if
// the worker touched them.
TEST_F(Transactions, MaterialTablesAreHandedOverWithTheRequestAndBack)
{
    const QByteArray meterNames = pattern(1600, 4);
    const QByteArray sentCoefs = pattern(1360, 6);
    const QByteArray acks = acknowledgements();
    struct Case
    {
        const char *name;
        DeviceRequest request;
        QByteArray replies;
        QByteArray names; // the requester's afterwards
        QByteArray coefs;
    };
    // A table that was received replaces what the requester wrote meanwhile; one that was not
    // keeps the 'w' bytes. The archive read brings back the names alone, and the write brings back
    // nothing.
    const Case cases[] = {
        {"archive read", DeviceRequest::DataRd, archiveReply(1, {record(1, 4)}, meterNames), meterNames,
         QByteArray(1360, 'w')},
        {"coefficients write", DeviceRequest::MaterialsCoefWr, acks, QByteArray(1600, 'w'),
         QByteArray(1360, 'w')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRig rig;
        QByteArray intakeNames; // written on the worker, read after the request's end
        // Replaces the rig's own intake to catch the names handed over with a record. It is set
        // before the worker starts.
        rig.worker->setIntake([&](const MeterRecord &, const MaterialNamesTableData &names) {
            intakeNames = QByteArray(names.bytes.data(), 1600);
        });
        rig.usb.replies = c.replies;
        rig.tables.coefSensorType = 1;
        memcpy(rig.tables.coefs.bytes.data(), sentCoefs.constData(), 1360);
        rig.start();
        // Called on the window thread while the request runs. It overwrites the tables and the
        // sensor type, and returns false so that the request goes on to its end.
        const auto meanwhile = [&] {
            rig.tables.names.bytes.fill('w');
            rig.tables.coefs.bytes.fill('w');
            rig.tables.coefSensorType = 3;
            return false;
        };
        EXPECT_EQ(rig.request(c.request, meanwhile), RequestResult::Completed);
        EXPECT_EQ(QByteArray(rig.tables.names.bytes.data(), 1600), c.names);
        EXPECT_EQ(QByteArray(rig.tables.coefs.bytes.data(), 1360), c.coefs);
        if (c.request == DeviceRequest::DataRd) {
            EXPECT_EQ(intakeNames, meterNames) << "the records are named from the names just read";
        } else {
            // The sensor type is the 1 set before the request and not the 3 written during it. The
            // four bytes after it are the table's length, 1360 or 0x0550, low byte first.
            EXPECT_EQ(rig.usb.writes().value(0), bytes({9, 0xF6, 1, 0x50, 0x05, 0, 0}));
            EXPECT_EQ(rig.usb.writes().value(1), sentCoefs.left(16));
            // Write 0 is the command, so the 85 chunks of 16 bytes are writes 1 to 85.
            EXPECT_EQ(rig.usb.writes().value(85), sentCoefs.right(16));
        }
    }
}

TEST_F(Transactions, MaterialTablesTravelInChunksWithAcknowledgements)
{
    const QByteArray names = pattern(1600, 1);
    const QByteArray coefs = pattern(1360, 2);
    const QByteArray acks = acknowledgements();

    {
        DeviceRig rig;
        rig.tables.coefSensorType = 2;
        memcpy(rig.tables.coefs.bytes.data(), coefs.constData(), 1360);
        rig.usb.replies = acks;
        rig.start();
        EXPECT_EQ(rig.request(DeviceRequest::MaterialsCoefWr), RequestResult::Completed);
        QList<QByteArray> expected{bytes({9, 0xF6, 2, 0x50, 0x05, 0, 0})};
        for (int i = 0; i < 85; ++i)
            expected << coefs.mid(16 * i, 16);
        EXPECT_EQ(rig.usb.writes(), expected);
        // One byte is read for each chunk sent and nothing else, so a transfer to the meter starts
        // without reading a length.
        EXPECT_EQ(rig.usb.reads(), repeated({}, 1, 85));
        EXPECT_FALSE(rig.usb.deviceOpen());
        EXPECT_EQ(rig.view.link, QColor(128, 128, 128));
    }
    {
        DeviceRig rig;
        memcpy(rig.tables.names.bytes.data(), names.constData(), 1600);
        rig.usb.replies = acks.left(40);
        rig.start();
        EXPECT_EQ(rig.request(DeviceRequest::MaterialsNamesWr), RequestResult::Completed);
        // The names command carries neither a sensor type nor a length, unlike the one for the
        // coefficients.
        QList<QByteArray> expected{bytes({7, 0xF8})};
        for (int k = 0; k < 40; ++k)
            expected << names.mid(40 * k, 40);
        EXPECT_EQ(rig.usb.writes(), expected);
    }
    {
        DeviceRig rig;
        rig.tables.coefSensorType = 3;
        rig.usb.replies = le32(1360) + coefs;
        rig.start();
        EXPECT_EQ(rig.request(DeviceRequest::MaterialsCoefRd), RequestResult::Completed);
        // Reading coefficients names the sensor type in the third byte, taken from the requester's
        // tables, but sends no length; the meter announces that itself.
        EXPECT_EQ(rig.usb.writes(), (QList<QByteArray>{bytes({8, 0xF7, 3})}));
        EXPECT_EQ(rig.usb.reads(), repeated({4}, 16, 85));
        EXPECT_EQ(QByteArray(rig.tables.coefs.bytes.data(), 1360), coefs);
    }
    {
        DeviceRig rig;
        rig.usb.replies = le32(1600) + names;
        rig.start();
        EXPECT_EQ(rig.request(DeviceRequest::MaterialsNamesRd), RequestResult::Completed);
        EXPECT_EQ(rig.usb.reads(), repeated({4}, 40, 40));
        EXPECT_EQ(QByteArray(rig.tables.names.bytes.data(), 1600), names);
    }
}

TEST_F(Transactions, ScreenRepliesAreReadWholeOrIn480ByteChunks)
{
    struct Case
    {
        const char *name;
        quint32 announced;
        int available;
        QList<int> reads;
    };
    // A monochrome screen comes in one read. From the colour size upwards the worker reads 320
    // chunks of 480 bytes, 153600 in all, and no more even when 200000 are announced. A length of
    // zero ends the request after the first read.
    const Case cases[] = {
        {"monochrome", 1024, 1024, {4, 1024}},
        {"colour", 153600, 153600, repeated({4}, 480, 320)},
        {"oversized", 200000, 153600, repeated({4}, 480, 320)},
        {"empty", 0, 0, {4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRig rig;
        auto area = std::make_unique<ScreenArea>();
        rig.worker->setScreenArea(area.get());
        const QByteArray image = pattern(c.available, 5);
        rig.usb.replies = le32(c.announced) + image;
        rig.start();
        EXPECT_EQ(rig.request(DeviceRequest::ScreenRd), RequestResult::Completed);
        EXPECT_EQ(rig.usb.writes(), (QList<QByteArray>{bytes({5, 0xFA})}));
        EXPECT_EQ(rig.usb.reads(), c.reads);
        // The length is kept as announced, so for the oversized reply it is larger than the number
        // of bytes that were read into the buffer.
        EXPECT_EQ(area->ScreenLength, c.announced);
        EXPECT_EQ(QByteArray(area->ScreenBuffer.data(), c.available), image);
        EXPECT_EQ(rig.view.statuses.last(),
                  QStringLiteral("Образ экрана прибора считан в файл \"Screenshot.bmp\" и буфер обмена"));
        if (c.announced >= 153600) {
            // The last chunk is number 319 counted from zero, and 31900 / 324 is cut to 98, so the
            // bar does not reach 100.
            EXPECT_EQ(rig.view.progress.last(), 319 * 100 / 324);
        }
    }
}

TEST_F(Transactions, EepromDumpWritesEveryBlockWithProgress)
{
    DeviceRig rig;
    const QByteArray dump = pattern(4096, 9);
    // The reply starts with the block size and the number of blocks, two bytes each, and has no
    // length in front: 16 blocks of 256 make the 4096 bytes.
    rig.usb.replies = le16(256) + le16(16) + dump;
    rig.start();
    EXPECT_EQ(rig.request(DeviceRequest::EEPROMRd), RequestResult::Completed);
    QFile file(rig.eepromFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), dump);
    QList<int> progress;
    // Goes by the blocks still to come, r, and the division is cut before the subtraction: 0 for
    // 16 blocks left, 100 - 93 = 7 for 15, and 94 for the last one.
    for (int r = 16; r >= 1; --r)
        progress << 100 - r * 100 / 16;
    EXPECT_EQ(rig.view.progress, progress);
    EXPECT_EQ(rig.view.statuses,
              (QStringList{QStringLiteral("Чтение EEPROM-памяти прибора"),
                           QStringLiteral("EEPROM-память прибора считана в файл \"EEPROM.bin\"")}));
    EXPECT_EQ(rig.usb.writes(), (QList<QByteArray>{bytes({4, 0xFB})}));
}

TEST_F(Transactions, AnEepromDumpThatCannotBeCompletedKeepsThePreviousFile)
{
    struct Case
    {
        const char *name;
        QByteArray replies;
        bool unwritableFile;
        QByteArray partial; // what is kept beside the previous dump; empty: no partial file
    };
    const QByteArray twoBlocks = pattern(512, 3);
    // A block size of 0 or 513 and a count of 0 are refused before there is anything to keep. When
    // the third of four blocks is missing, the two received are kept as the partial file, 512
    // bytes. A file that cannot be written leaves no partial file either, though its dump arrives
    // whole.
    const Case cases[] = {
        {"block size 513", le16(513) + le16(1) + QByteArray(513, 1), false, {}},
        {"no blocks", le16(256) + le16(0), false, {}},
        {"block size 0", le16(0) + le16(16), false, {}},
        {"third block missing", le16(256) + le16(4) + twoBlocks, false, twoBlocks},
        {"file cannot be written", le16(256) + le16(2) + QByteArray(512, 1), true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRig rig;
        QString path = rig.eepromFile();
        if (c.unwritableFile)
            path = rig.folder.filePath(QStringLiteral("missing/EEPROM.bin"));
        else {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("previous dump");
        }
        // The path has to be set before the worker starts. In the case of the unwritable file it
        // leads into a folder that does not exist.
        rig.worker->setEepromFile(path);
        rig.usb.replies = c.replies;
        rig.start();
        EXPECT_EQ(rig.request(DeviceRequest::EEPROMRd), RequestResult::Failed);
        QFile file(path);
        if (c.unwritableFile) {
            EXPECT_FALSE(file.exists());
            EXPECT_EQ(rig.view.statuses.last(), QStringLiteral("Программе не удалось сохранить файл ") +
                                                    path + QStringLiteral(": No such file or directory"));
            EXPECT_TRUE(rig.usb.pending().isEmpty()) << "the whole dump is received and dropped";
        } else {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("previous dump"));
        }
        const QString partial = rig.folder.filePath(QStringLiteral("EEPROM.partial.bin"));
        EXPECT_EQ(QFile::exists(partial), !c.partial.isEmpty());
        if (!c.partial.isEmpty()) {
            EXPECT_EQ(readBytes(partial), c.partial);
        }
        // The previous dump, plus one if a partial file is expected, minus one if no file could be
        // made at all: 2 when the third block is missing, 0 when the folder is.
        EXPECT_EQ(QDir(rig.folder.path()).entryList(QDir::Files).size(),
                  1 + !c.partial.isEmpty() - c.unwritableFile)
            << "no temporary file is left behind";
        EXPECT_FALSE(rig.view.progressVisible);
    }
}
