/*
 * Plays the meter's half of the conversation. A written transfer is either a command, whose whole
 * reply is queued at once, or the next chunk of a table being uploaded; reads then drain the queue
 * in pieces. The upload state decides how a transfer is understood, and a table reaches the folder
 * only after its last chunk. Settings are consulted anew for each command and chunk, so edited
 * faults take effect in mid-session. There is no locking here, so callers must serialise their
 * calls.
 */
#include "meter/MeterSimulator.h"

#include "core/device/MeterProtocol.h"

#include <QtEndian>

#include <algorithm>

namespace {

using namespace MeterProtocol;

QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

MeterSimulator::MeterSimulator(MeterFolder folder)
    : m_folder(std::move(folder))
{}

const MeterSettings &MeterSimulator::settings()
{
    QByteArray file = m_folder.settingsFile();
    // Both sides start empty, so with no meter.ini the default settings stand without a parse. The
    // returned reference changes with the next differing file, which is why the command and chunk
    // handlers take copies.
    if (file != m_settingsFile) {
        m_settings = MeterSettings::parse(file);
        m_settingsFile = std::move(file);
    }
    return m_settings;
}

void MeterSimulator::reset()
{
    m_out.clear();
    m_incoming.clear();
    m_receiving = Receiving::Command;
    m_chunk = 0;
}

std::optional<QByteArray> MeterSimulator::read(int maxSize)
{
    if (m_out.isEmpty() || maxSize <= 0)
        return std::nullopt;
    // A long reply is spread over several reads: 100 queued bytes read 64 at a time come as 64 and
    // then 36.
    const qsizetype n = std::min<qsizetype>(maxSize, m_out.size());
    QByteArray part = m_out.first(n);
    m_out.remove(0, n);
    return part;
}

void MeterSimulator::write(const QByteArray &transfer)
{
    // Outside an upload this value has no meaning; the state test below keeps it from being used.
    const int chunkSize = m_receiving == Receiving::Names ? NameChunkSize : CoefChunkSize;
    // The program sends every chunk as one transfer of the chunk's size; anything else while a
    // write is in progress is a new command, and the unfinished write is dropped.
    if (m_receiving != Receiving::Command && transfer.size() == chunkSize)
        chunk(transfer);
    else
        command(transfer);
}

void MeterSimulator::command(const QByteArray &transfer)
{
    // This comes before the checks, so even a malformed transfer abandons an unfinished upload. A
    // queued reply, in contrast, survives until a valid command arrives.
    m_receiving = Receiving::Command;
    if (transfer.size() < 2)
        return;
    const quint8 code = quint8(transfer[0]);
    if (code < FirstCommand || code > LastCommand || quint8(transfer[1]) != complement(Command(code)))
        return;
    // A new command ends whatever the previous one had still to say.
    m_out.clear();
    const MeterSettings s = settings();
    // The old reply is already gone and no new one is queued, so the program's next read finds
    // nothing.
    if (s.FailCommand == code)
        return;

    switch (Command(code)) {
    case Command::Identify: identify(s); break;
    case Command::ArchiveHeader: archiveHeader(s); break;
    case Command::RecordStream: recordStream(s); break;
    case Command::EepromBlocks: eepromBlocks(s); break;
    case Command::Screen: screen(s); break;
    case Command::NamesRead: namesRead(s); break;
    // Starting an upload queues no reply; the first answer is the acknowledgement of the first
    // chunk.
    case Command::NamesWrite:
        m_receiving = Receiving::Names;
        m_chunk = 0;
        m_incoming.clear();
        break;
    case Command::CoefsRead:
        if (transfer.size() >= 3 && quint8(transfer[2]) < 4)
            coefsRead(s, quint8(transfer[2]));
        break;
    case Command::CoefsWrite:
        // The length is tested first because the sensor type is read from byte 2 and the announced
        // table size from bytes 3 to 6. A mismatch leaves the meter waiting for commands, without
        // a reply.
        if (transfer.size() >= qsizetype(CoefsWriteCommandSize) && quint8(transfer[2]) < 4 &&
            qFromLittleEndian<quint32>(transfer.constData() + 3) == CoefsTableSize) {
            m_receiving = Receiving::Coefs;
            m_sensorType = quint8(transfer[2]);
            m_chunk = 0;
            m_incoming.clear();
        }
        break;
    }
}

void MeterSimulator::chunk(const QByteArray &transfer)
{
    const MeterSettings s = settings();
    const bool names = m_receiving == Receiving::Names;
    const int count = names ? NameChunkCount : CoefChunkCount;
    const std::optional<int> wrongAck = names ? s.WrongNameAck : s.WrongCoefAck;

    m_incoming.append(transfer);
    const int index = m_chunk++;
    if (m_chunk == count) {
        // The state goes back before storing, so the next transfer is taken as a command even when
        // the folder cannot be written.
        m_receiving = Receiving::Command;
        const bool stored =
            names ? m_folder.storeNames(m_incoming) : m_folder.storeCoefs(m_sensorType, m_incoming);
        m_incoming.clear();
        // A meter that could not keep the table never confirms the last chunk.
        if (!stored)
            return;
    }
    // Acknowledgements carry the index from 0, while the fault setting counts from 1. With
    // WrongNameAck = 3, the third chunk has index 2 and is answered with 0xFD; its data is kept
    // all the same.
    const quint8 ack = wrongAck == index + 1 ? quint8(~index) : quint8(index);
    send(QByteArray(1, char(ack)));
}

void MeterSimulator::sendLength(quint32 length)
{
    send(le32(length));
}

void MeterSimulator::identify(const MeterSettings &s)
{
    sendLength(quint32(s.Info.size()));
    send(s.Info);
}

void MeterSimulator::archiveHeader(const MeterSettings &s)
{
    // The archive is capped at 65535 records, so the real count fits 16 bits. An override changes
    // only the number announced.
    const quint16 count = s.HeaderCount.value_or(quint16(m_folder.archive().size() / qsizetype(RecordSize)));
    QByteArray header;
    header.append(char(s.ProtocolVersion));
    header.append(char(s.RecordSize));
    header.append(le16(count));
    sendLength(quint32(header.size()));
    send(header);
}

void MeterSimulator::recordStream(const MeterSettings &s)
{
    const QByteArray records = m_folder.archive();
    const int whole = int(records.size() / qsizetype(RecordSize));
    const quint16 count = s.StreamCount.value_or(quint16(whole));
    // The head has eight bytes: the count, two zeros and the record size as 32 bits. That size is
    // the configured one, while the records below keep their real length.
    send(le16(count) + QByteArray(2, '\0') + le32(s.RecordSize));
    // More records announced than the archive holds: the rest never comes.
    int sent = std::min<int>(count, whole);
    // With 10 records stored and StreamCount = 20, 10 are sent; DisconnectAtRecord = 3 lowers that
    // to 3. The announced count stays 20.
    if (s.DisconnectAtRecord)
        sent = std::min(sent, *s.DisconnectAtRecord);
    send(records.first(qsizetype(sent) * qsizetype(RecordSize)));
}

void MeterSimulator::eepromBlocks(const MeterSettings &s)
{
    QByteArray image = m_folder.eeprom();
    const int blockSize = s.EepromBlockSize;
    // Rounds up, so 1000 bytes in blocks of 256 make 4 blocks and the last is filled with zeros.
    // The count must fit 16 bits; with very small blocks the resize below cuts the image instead.
    const int blocks = int(std::min<qsizetype>((image.size() + blockSize - 1) / blockSize, 0xFFFF));
    image.resize(qsizetype(blocks) * blockSize, '\0');
    send(le16(quint16(blockSize)) + le16(quint16(blocks)));
    // Unplugged half-way: the blocks before the fault's come, then nothing.
    const int sent = s.DisconnectAtEepromBlock ? std::min(blocks, *s.DisconnectAtEepromBlock) : blocks;
    send(image.first(qsizetype(sent) * blockSize));
}

void MeterSimulator::screen(const MeterSettings &s)
{
    const QByteArray image = m_folder.screen();
    // Only the announced length can be falsified, here and in the two table reads; the data that
    // follows keeps its true size.
    sendLength(s.ScreenLength.value_or(quint32(image.size())));
    send(image);
}

void MeterSimulator::namesRead(const MeterSettings &s)
{
    sendLength(s.NamesLength.value_or(NamesTableSize));
    send(m_folder.names());
}

void MeterSimulator::coefsRead(const MeterSettings &s, quint8 sensorType)
{
    sendLength(s.CoefLength.value_or(CoefsTableSize));
    send(m_folder.coefs(sensorType));
}
