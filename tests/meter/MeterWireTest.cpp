/*
 * Drives the virtual meter through its wire protocol, one command after another, and checks the
 * replies byte by byte. Each test puts files and a meter.ini into a temporary folder, then talks
 * through a client that the fixture opens on first use. A reply mostly begins with a length or
 * header, which has to be read before the data behind it. Tests end many exchanges by expecting
 * silence, which shows that nothing is left over. Between cases restart() drops the client while
 * the folder, and so the stored tables, stays.
 */
#include "WireClient.h"
#include "support/MeterFront.h"
#include "support/TestFiles.h"
#include "support/TestRecord.h"

#include "core/records/MeterRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The client reports a failed transfer as a negative errno value, so a time-out cannot be mistaken
// for a byte count.
constexpr int TimedOut = -ETIMEDOUT;

// Test bytes that depend on position and seed. The i / 256 term matters: i * 7 alone repeats every
// 256 bytes, so EEPROM blocks of that size would all look alike and a swapped one would pass. With
// seed 1, byte 0 is 31 and byte 256 is 32.
QByteArray pattern(int size, int seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed * 31 + i / 256) & 0xFF);
    return b;
}

QByteArray record(quint32 number, quint8 group, qint16 value)
{
    return TestRecord(number).date(26, 11, 3).group(group).value(value).bytes();
}

// Three records as a meter keeps them: a valid one, an empty slot, one with a damaged check word;
// and ten bytes of an unfinished record behind them.
QByteArray threeRecordArchive()
{
    QByteArray damaged = record(8, 6, 2310);
    // Flipping one bit always changes the last byte of the record, whatever the check word was.
    damaged[21] = char(damaged[21] ^ 0x40);
    // This makes 76 bytes: three whole records of 22 and a tail of 10 that must not be counted or
    // sent.
    return record(7, 0, 123) + QByteArray(22, char(0xFF)) + damaged + QByteArray(10, '\x11');
}

// The folder lives for the whole test, while front and client may be dropped and made again.
// Members are destroyed in reverse order, so the client goes first and the folder last.
class MeterWire : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        setIni("");
    }

    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // A failed ASSERT returns from this function only; the calling test is marked as failed but
    // runs on.
    void put(const QString &name, const QByteArray &bytes) { ASSERT_TRUE(writeFile(path(name), bytes)); }

    QByteArray stored(const QString &name) const { return readBytes(path(name)); }

    // meter.ini with a short time-out, so that silence costs little, and the lines given.
    void setIni(const QByteArray &lines) { put("meter.ini", "[Meter]\r\nTimeoutMs=40\r\n" + lines); }

    // Made on first use, so that a test can lay out its files before the device is opened. The
    // front has to exist before the client, which loads the library the front names. A failed load
    // or opening is reported, yet the client is still returned.
    WireClient &meter()
    {
        if (!m_client) {
            m_front = makeFront(m_dir.path());
            m_client = std::make_unique<WireClient>(m_front->libraryPath());
            EXPECT_EQ(m_client->loadError(), QString());
            EXPECT_TRUE(m_client->open());
        }
        return *m_client;
    }

    // The program ends, the meter stays: the next meter() finds it again.
    void restart()
    {
        // The client goes before the front, the reverse of the order in which meter() makes them.
        m_client.reset();
        m_front.reset();
    }

    // Asks for one byte, so a leftover of any reply would show as a result other than the
    // time-out. Each call costs the time-out set in meter.ini, 40 ms here.
    void expectSilence(const char *where) { EXPECT_EQ(meter().receive(1).result, TimedOut) << where; }

    // Reads count chunks of size bytes and returns them joined.
    QByteArray receiveChunks(int count, int size)
    {
        QByteArray all;
        for (int i = 0; i < count; ++i) {
            const WireClient::Reply r = meter().receive(size);
            EXPECT_EQ(r.result, size) << "chunk " << i;
            all += r.bytes;
        }
        return all;
    }

    // Sends each chunk and collects the one-byte acknowledgements.
    QList<int> writeChunks(const QByteArray &table, int size)
    {
        QList<int> acks;
        for (int offset = 0; offset < table.size(); offset += size) {
            EXPECT_EQ(meter().send(table.mid(offset, size)), size);
            const WireClient::Reply r = meter().receive(1);
            // Acknowledgements go in as 0 to 255 and failed reads as their result. Without the
            // cast to quint8, a byte of 128 or more could turn negative and look like an error.
            acks.append(r.result == 1 ? quint8(r.bytes[0]) : r.result);
        }
        return acks;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<MeterFront> m_front;
    std::unique_ptr<WireClient> m_client;
};

// The right acknowledgements for n chunks: the chunk's number counted from 0, so 3 gives 0, 1, 2.
QList<int> countingAcks(int n)
{
    QList<int> acks;
    for (int i = 0; i < n; ++i)
        acks.append(i);
    return acks;
}

} // namespace

TEST_F(MeterWire, IdentifyAnswersWithItsInfoText)
{
    const QByteArray longText(150, 'x');
    struct Case
    {
        QByteArray ini, text;
    };
    const Case cases[] = {
        {"", "HYGO-2 virtual meter, firmware 2.07"},
        {"Info=" + longText + "\r\n", longText},
    };
    for (const Case &c : cases) {
        setIni(c.ini);
        // A bare command is two bytes, the code and its complement, and both must be taken.
        ASSERT_EQ(meter().command(1), 2);
        // The length comes as a transfer of its own, before the text.
        EXPECT_EQ(meter().receiveLength(), c.text.size());
        EXPECT_EQ(meter().receive(int(c.text.size())).bytes, c.text);
        expectSilence("after the text");
        restart();
    }
}

TEST_F(MeterWire, ArchiveHeaderAnnouncesTheWholeRecords)
{
    put("archive.bin", threeRecordArchive());
    struct Case
    {
        QByteArray ini;
        quint8 version, size;
        quint16 count;
    };
    // The four header bytes are version, record size and a little-endian count. The settings
    // change only what is announced: 2501 is claimed although three whole records are stored. A
    // size of 300 does not fit its single byte.
    const Case cases[] = {
        {"", 1, 22, 3},
        {"ProtocolVersion=2\r\nRecordSize=21\r\nHeaderCount=2501\r\n", 2, 21, 2501},
        {"HeaderCount=0\r\n", 1, 22, 0},
        {"ProtocolVersion=junk\r\nRecordSize=300\r\n", 1, 22, 3}, // unusable values keep the defaults
    };
    for (const Case &c : cases) {
        setIni(c.ini);
        meter().command(2);
        ASSERT_EQ(meter().receiveLength(), 4);
        const QByteArray header = meter().receive(4).bytes;
        ASSERT_EQ(header.size(), 4);
        EXPECT_EQ(quint8(header[0]), c.version) << c.ini.constData();
        EXPECT_EQ(quint8(header[1]), c.size) << c.ini.constData();
        EXPECT_EQ(qFromLittleEndian<quint16>(header.constData() + 2), c.count) << c.ini.constData();
        restart();
    }
}

TEST_F(MeterWire, RecordStreamSendsTheArchiveAsStored)
{
    const QByteArray archive = threeRecordArchive();
    put("archive.bin", archive);
    struct Case
    {
        QByteArray ini;
        quint16 announced;
        int sent; // records that come before the meter falls silent
        quint32 recordSize;
    };
    // RecordSize=23 alters the announced size only, and the records still come as 22 bytes.
    // DisconnectAtRecord gives the number of records sent before the silence, so 1 lets one
    // through and 0 none, while the header goes on announcing three.
    const Case cases[] = {
        {"", 3, 3, 22},
        {"StreamCount=5\r\n", 5, 3, 22}, // more announced than stored: the rest never comes
        {"StreamCount=1\r\n", 1, 1, 22},
        {"RecordSize=23\r\n", 3, 3, 23},
        {"[Faults]\r\nDisconnectAtRecord=1\r\n", 3, 1, 22},
        {"[Faults]\r\nDisconnectAtRecord=0\r\n", 3, 0, 22},
    };
    for (const Case &c : cases) {
        setIni(c.ini);
        meter().command(3);
        // The count sits in the first two bytes and the record size in the last four; the two
        // between are not checked.
        const QByteArray header = meter().receive(8).bytes;
        ASSERT_EQ(header.size(), 8) << c.ini.constData();
        EXPECT_EQ(qFromLittleEndian<quint16>(header.constData()), c.announced) << c.ini.constData();
        EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 4), c.recordSize) << c.ini.constData();
        for (int i = 0; i < c.sent; ++i)
            EXPECT_EQ(meter().receive(22).bytes, archive.mid(i * 22, 22))
                << c.ini.constData() << " record " << i;
        expectSilence(c.ini.constData());
        restart();
    }
}

TEST_F(MeterWire, EepromComesInBlocks)
{
    const QByteArray image = pattern(4096, 1);
    struct Case
    {
        bool file;
        QByteArray ini;
        quint16 size, count;
        int sent; // blocks that come before the meter falls silent
    };
    // With blocks of 1000, 4096 bytes need five blocks: the fifth carries the last 96 bytes and
    // 904 zeros.
    const Case cases[] = {
        {false, "", 256, 16, 16},                       // no image: 4096 zero bytes
        {true, "", 256, 16, 16},                        // the demo layout
        {true, "EepromBlockSize=1000\r\n", 1000, 5, 5}, // the last block is padded with zeros
        {true, "EepromBlockSize=0\r\n", 256, 16, 16},   // no block size: the default
        {true, "[Faults]\r\nDisconnectAtEepromBlock=3\r\n", 256, 16, 3}, // unplugged half-way
        {true, "[Faults]\r\nDisconnectAtEepromBlock=0\r\n", 256, 16, 0},
    };
    for (const Case &c : cases) {
        // The folder outlives the cases, so an image left by the one before would spoil a case
        // without a file.
        QFile::remove(path("eeprom.bin"));
        if (c.file)
            put("eeprom.bin", image);
        setIni(c.ini);
        meter().command(4);
        const QByteArray header = meter().receive(4).bytes;
        ASSERT_EQ(header.size(), 4);
        EXPECT_EQ(qFromLittleEndian<quint16>(header.constData()), c.size) << c.ini.constData();
        EXPECT_EQ(qFromLittleEndian<quint16>(header.constData() + 2), c.count) << c.ini.constData();
        QByteArray expected = c.file ? image : QByteArray(4096, '\0');
        // The resize works both ways: 5 blocks of 1000 lengthen the image to 5000 bytes with
        // zeros, and 3 blocks of 256 cut it to 768.
        expected.resize(c.size * c.sent, '\0');
        EXPECT_EQ(receiveChunks(c.sent, c.size), expected) << c.ini.constData();
        expectSilence(c.ini.constData());
        restart();
    }
}

TEST_F(MeterWire, ScreenImageInOneOrManyTransfers)
{
    const QByteArray mono = pattern(1024, 2);
    const QByteArray colour = pattern(153600, 3);
    struct Case
    {
        QByteArray file, ini;
        quint32 length;
        int chunks, chunkSize;
        QByteArray image;
    };
    // The size of the stored file decides how it is sent: 1024 bytes go in one transfer, 153600 in
    // 320 transfers of 480.
    const Case cases[] = {
        {{}, "", 1024, 1, 1024, QByteArray(1024, '\0')}, // no image: a blank monochrome screen
        {mono, "", 1024, 1, 1024, mono},
        {colour, "", 153600, 320, 480, colour},
        {mono, "[Faults]\r\nScreenLength=153601\r\n", 153601, 1, 1024, mono}, // only the length lies
    };
    for (const Case &c : cases) {
        QFile::remove(path("screen.bin"));
        if (!c.file.isEmpty())
            put("screen.bin", c.file);
        setIni(c.ini);
        meter().command(5);
        EXPECT_EQ(meter().receiveLength(), c.length);
        EXPECT_EQ(receiveChunks(c.chunks, c.chunkSize), c.image);
        expectSilence(c.ini.constData());
        restart();
    }
}

TEST_F(MeterWire, TablesAreReadInChunks)
{
    const QByteArray names = pattern(1600, 4);
    put("names.bin", names);
    QByteArray coefs[4];
    for (int t = 0; t < 4; ++t) {
        // Each sensor type gets its own seed, so an answer from the wrong table is noticed.
        coefs[t] = pattern(1360, 10 + t);
        put(QStringLiteral("coef%1.bin").arg(t), coefs[t]);
    }
    struct Case
    {
        quint8 code;
        int sensorType; // the byte after a coefficients read command
        QByteArray ini;
        quint32 length;
        int chunks, chunkSize;
        QByteArray table;
    };
    // Names are 40 chunks of 40 bytes and coefficients 85 chunks of 16. The length faults change
    // only the announced figure; the full table still follows. A sensor type of -1 means that no
    // byte is added to the command.
    const Case cases[] = {
        {6, -1, "", 1600, 40, 40, names},   {6, -1, "[Faults]\r\nNamesLength=1599\r\n", 1599, 40, 40, names},
        {8, 0, "", 1360, 85, 16, coefs[0]}, {8, 1, "", 1360, 85, 16, coefs[1]},
        {8, 2, "", 1360, 85, 16, coefs[2]}, {8, 3, "[Faults]\r\nCoefLength=1376\r\n", 1376, 85, 16, coefs[3]},
    };
    for (const Case &c : cases) {
        setIni(c.ini);
        meter().command(c.code, c.sensorType < 0 ? QByteArray() : QByteArray(1, char(c.sensorType)));
        EXPECT_EQ(meter().receiveLength(), c.length) << c.ini.constData();
        EXPECT_EQ(receiveChunks(c.chunks, c.chunkSize), c.table) << int(c.code);
        expectSilence(c.ini.constData());
        restart();
    }
}

TEST_F(MeterWire, MissingTablesReadAsZeros)
{
    // A table without a file is still answered in full length, not with silence. The second
    // command shows that the meter is ready again once the first reply has been read out.
    meter().command(8, QByteArray(1, '\x02'));
    EXPECT_EQ(meter().receiveLength(), 1360);
    EXPECT_EQ(receiveChunks(85, 16), QByteArray(1360, '\0'));
    meter().command(6);
    EXPECT_EQ(meter().receiveLength(), 1600);
    EXPECT_EQ(receiveChunks(40, 40), QByteArray(1600, '\0'));
}

TEST_F(MeterWire, WrittenTablesAreAcknowledgedAndSurviveARestart)
{
    const QByteArray names = pattern(1600, 5);
    const QByteArray coefs = pattern(1360, 6);
    // A neighbouring table, there to show that writing sensor type 2 leaves it alone.
    put("coef1.bin", pattern(1360, 7));

    ASSERT_EQ(meter().command(7), 2);
    EXPECT_EQ(writeChunks(names, 40), countingAcks(40));
    // The five extra bytes are sensor type 2 and the table length in little-endian order: 50 05 00
    // 00 is 0x0550, or 1360. With code and complement that makes 7 bytes sent.
    ASSERT_EQ(meter().command(9, QByteArray("\x02\x50\x05\x00\x00", 5)), 7);
    EXPECT_EQ(writeChunks(coefs, 16), countingAcks(85));
    expectSilence("after the last acknowledgement");

    EXPECT_EQ(stored("names.bin"), names);
    EXPECT_EQ(stored("coef2.bin"), coefs);
    EXPECT_EQ(stored("coef1.bin"), pattern(1360, 7)); // other sensor types untouched

    // Reading back through a new client shows that the tables come from the folder and not from
    // the old client's state.
    restart();
    meter().command(6);
    EXPECT_EQ(meter().receiveLength(), 1600);
    EXPECT_EQ(receiveChunks(40, 40), names);
    meter().command(8, QByteArray(1, '\x02'));
    EXPECT_EQ(meter().receiveLength(), 1360);
    EXPECT_EQ(receiveChunks(85, 16), coefs);
}

TEST_F(MeterWire, WrongAcknowledgementFaults)
{
    struct Case
    {
        QByteArray ini;
        quint8 code;
        QByteArray extra;
        int chunkSize, chunks, wrongChunk; // counted from 1
    };
    const Case cases[] = {
        {"[Faults]\r\nWrongNameAck=21\r\n", 7, {}, 40, 40, 21},
        {"[Faults]\r\nWrongNameAck=1\r\n", 7, {}, 40, 40, 1},
        {"[Faults]\r\nWrongCoefAck=85\r\n", 9, QByteArray("\x00\x50\x05\x00\x00", 5), 16, 85, 85},
    };
    for (const Case &c : cases) {
        setIni(c.ini);
        meter().command(c.code, c.extra);
        const QList<int> acks = writeChunks(pattern(c.chunkSize * c.chunks, 8), c.chunkSize);
        for (int i = 0; i < c.chunks; ++i) {
            // The fault counts from 1 and the list from 0, so WrongNameAck=21 spoils acks[20]. All
            // other chunks, also those after it, must still be acknowledged correctly.
            if (i + 1 == c.wrongChunk)
                EXPECT_NE(acks[i], i) << c.ini.constData();
            else
                EXPECT_EQ(acks[i], i) << c.ini.constData() << " chunk " << i;
        }
        restart();
    }
}

TEST_F(MeterWire, FailedCommandNeverAnswersButTheNextOneDoes)
{
    put("names.bin", pattern(1600, 9));
    for (quint8 code = 1; code <= 9; ++code) {
        setIni("[Faults]\r\nFailCommand=" + QByteArray::number(code) + "\r\n");
        const QByteArray extra = code == 8   ? QByteArray(1, '\0')
                                 : code == 9 ? QByteArray("\x00\x50\x05\x00\x00", 5)
                                             : QByteArray();
        meter().command(code, extra);
        // The write commands also get a first chunk, which must be neither acknowledged nor
        // stored.
        if (code == 7 || code == 9)
            meter().send(QByteArray(code == 7 ? 40 : 16, 'n'));
        expectSilence("failed command");
        // The follow-up has to differ from the failing code, or it would fail too.
        const quint8 other = code == 1 ? 2 : 1;
        meter().command(other);
        EXPECT_GT(meter().receiveLength(), 0) << int(code);
        restart();
    }
    // Codes 7 and 9 were both tried above, so an unchanged name table and a missing coef0.bin show
    // that a failed write leaves no trace.
    EXPECT_EQ(stored("names.bin"), pattern(1600, 9));
    EXPECT_FALSE(QFile::exists(path("coef0.bin")));
}

TEST_F(MeterWire, MalformedCommandsAreIgnored)
{
    // Each entry breaks one rule. The last three have a correct complement, so they are refused
    // for their sensor type or length; 51 05 is 1361, one more than the table holds.
    const QByteArray commands[] = {
        QByteArray("\x01\xFF", 2),                     // wrong complement
        QByteArray("\x0A\xF5", 2),                     // no such command
        QByteArray("\x01", 1),                         // too short
        QByteArray("\x08\xF7", 2),                     // no sensor type
        QByteArray("\x08\xF7\x04", 3),                 // no such sensor type
        QByteArray("\x09\xF6\x00\x51\x05\x00\x00", 7), // a length that is not the table's
    };
    for (const QByteArray &c : commands) {
        meter().send(c);
        expectSilence(c.toHex().constData());
    }
}

TEST_F(MeterWire, ANewCommandAbandonsAnUnfinishedWrite)
{
    put("names.bin", pattern(1600, 11));
    meter().command(7);
    // 200 bytes are 5 of the 40 chunks, each acknowledged as usual, but a table reaches its file
    // only when complete.
    EXPECT_EQ(writeChunks(pattern(200, 12), 40), countingAcks(5));
    meter().command(1);
    EXPECT_GT(meter().receiveLength(), 0);
    EXPECT_EQ(stored("names.bin"), pattern(1600, 11));

    // A command also ends what the previous reply had still to say.
    meter().command(6);
    EXPECT_EQ(meter().receiveLength(), 1600);
    meter().command(2);
    // Four is the length of the archive header; an unread piece of the names would have had 40
    // bytes.
    EXPECT_EQ(meter().receiveLength(), 4);
}

// Closing a handle tells a device nothing, so a reply begun stays for the next opening, as a real
// meter's does; a meter that loses its power forgets it.
TEST_F(MeterWire, AReplyOutlivesTheHandleButNotThePower)
{
    const QByteArray names = pattern(1600, 13);
    put("names.bin", names);
    meter().command(6);
    ASSERT_EQ(meter().receiveLength(), 1600);
    EXPECT_EQ(meter().receive(40).bytes, names.first(40));
    meter().close();
    ASSERT_TRUE(meter().open());
    // The reply goes on at byte 40, where the old handle stopped, and the remaining 1560 bytes may
    // be fetched in one read.
    EXPECT_EQ(meter().receive(1560).bytes, names.mid(40));

    meter().command(6);
    ASSERT_EQ(meter().receiveLength(), 1600);
    // The settings take effect while the device is open, so the very next read finds the meter
    // gone.
    setIni("Connected=N\r\n");
    EXPECT_EQ(meter().receive(40).result, -ENODEV);
    setIni("");
    // A handle that has seen the meter go stays dead, so a new one is needed before silence proves
    // that the reply was forgotten.
    meter().close();
    ASSERT_TRUE(meter().open());
    expectSilence("after the power came back");
}

TEST_F(MeterWire, UnpluggedMeter)
{
    setIni("Connected=N\r\n");
    {
        // A front and client of its own, because meter() expects the opening to succeed. The block
        // ends their life before meter() makes its pair.
        const std::unique_ptr<MeterFront> front = makeFront(m_dir.path());
        WireClient absent(front->libraryPath());
        EXPECT_FALSE(absent.meterListed());
    }

    setIni("");
    ASSERT_EQ(meter().command(1), 2);
    setIni("Connected=N\r\n");
    // An unplugged meter is told apart from a silent one: reads and commands give ENODEV, not a
    // time-out.
    EXPECT_EQ(meter().receive(4).result, -ENODEV);
    EXPECT_EQ(meter().command(1), -ENODEV);
}
