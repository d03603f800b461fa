/*
 * Carries out the exchanges with the meter: its identification, archive, EEPROM and screen, and
 * the tables of names and coefficients, read or written. An exchange sends a command, may pause,
 * then takes the reply. The archive is read in three steps linked by setState, readInfo,
 * readArchiveHeader and readArchiveRecords; the other exchanges call findDevice themselves. A
 * nonzero result means that the exchange failed, while an absent meter or a refused archive
 * returns 0 after updating the display.
 */
#include "core/device/DeviceMessages.h"
#include "core/device/EepromDumpFile.h"
#include "core/device/MeterProtocol.h"
#include "core/device/ScreenArea.h"
#include "core/device/USBThread.h"
#include "core/device/UsbTransport.h"
#include "core/lang/TextCatalogue.h"

#include <cstring>

namespace {

using namespace MeterProtocol;

QString numbered(const QString &detail, int number)
{
    return detail + QString::number(number) + QLatin1Char(')');
}

// Copies the bytes because they may lie at an odd address, where reading them through a quint16
// pointer is not allowed. The host's byte order applies: on a little-endian machine 2C 01 gives
// 300. The caller must have two bytes there.
quint16 u16(const char *bytes)
{
    quint16 v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

quint32 u32(const char *bytes)
{
    quint32 v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

} // namespace

int USBThread::transferFailed(DeviceMessage message, const QString &detail)
{
    StatusText = deviceMessageText(message, m_texts.language()) + QLatin1Char(' ') + detail;
    showStatus();
    return 10;
}

// Ending shared by the four table exchanges. The device is closed before complete() and the idle
// state, whereas the archive steps finish in StateClose without calling closeDevice.
int USBThread::succeeded()
{
    m_usb.closeDevice();
    complete();
    setState(StateIdle);
    linkGray();
    return 0;
}

// Sends one chunk at a time and waits for its acknowledgement, a byte equal to the chunk's
// zero-based index, while the texts count from 1. For k = 2 the third chunk is sent, the byte 2 is
// expected, and a failure names 3. An empty result means success. chunkCount must not exceed 255,
// since k = 255 would match the starting value 0xFF and no byte can equal 256.
QString USBThread::sendAcknowledgedChunks(const char *data, int chunkSize, int chunkCount,
                                          const TextPair &sendDetail, const TextPair &ackDetail)
{
    for (int k = 0; k < chunkCount; ++k) {
        if (!send(data + k * chunkSize, unsigned(chunkSize)))
            return numbered(m_texts.text(sendDetail), k + 1);
        quint8 ack = 0xFF; // a reply with no byte is not an acknowledgement
        if (!receive(&ack, 1) || ack != k)
            return numbered(m_texts.text(ackDetail), k + 1);
    }
    return {};
}

// An absent meter does not count as a failed transfer, hence 0, and the state stays as it was. The
// table exchanges ask for the message; the EEPROM and screen reads do not.
int USBThread::meterAbsent(bool showCheckConnection)
{
    if (showCheckConnection) {
        StatusText = deviceMessageText(DeviceMessage::CheckConnection, m_texts.language());
        showStatus();
    }
    linkYellow();
    return 0;
}

int USBThread::readInfo()
{
    static constexpr auto command = commandBytes(Command::Identify);
    if (!send(command.data(), command.size()))
        return 1;
    quint32 length = 0;
    if (!receive(&length, sizeof length))
        return 2;
    char text[InfoBufferSize];
    // The length comes from the meter, so the cap keeps a larger value from writing past the end
    // of text.
    if (!receive(text, qMin<quint32>(length, InfoBufferSize - 1)))
        return 3;
    setState(StateArchiveHeader);
    return 0;
}

// Both messages go through StatusText, so the first must be shown before the second is assigned.
// The callers then return 0: the refusal is handled by moving to StateClose, not by an error code.
void USBThread::refuseArchive(const TextPair &reason)
{
    StatusText = m_texts.text(reason);
    showStatus();
    StatusText = deviceMessageText(DeviceMessage::WrongProtocol, m_texts.language());
    showStatus();
    setState(StateClose);
}

// Checks the header before any record is requested: byte 0 is the protocol version, byte 1 the
// record size, bytes 2 and 3 the record count. The names table is read only when these pass and
// the archive is not empty.
int USBThread::readArchiveHeader()
{
    progressStart();
    static constexpr auto command = commandBytes(Command::ArchiveHeader);
    if (!send(command.data(), command.size()))
        return 1;
    meterPause(50);
    quint32 length = 0;
    if (!receive(&length, sizeof length))
        return 2;
    // A reply shorter than the header's fields leaves zeros there, not the header of the read before.
    m_headerBuffer.fill(0);
    if (!receive(m_headerBuffer.data(), qMin<quint32>(length, ArchiveHeaderBufferSize)))
        return 3;
    // The cast matters where char is signed: a byte of 200 would otherwise compare as -56.
    if (quint8(m_headerBuffer[0]) != ProtocolVersion) {
        refuseArchive(WrongProtocolVersionText);
        return 0;
    }
    if (quint8(m_headerBuffer[1]) != RecordSize) {
        refuseArchive(WrongRecordSizeText);
        return 0;
    }
    RecordCount = u16(m_headerBuffer.data() + 2);
    if (RecordCount > MaxRecordCount) {
        refuseArchive(TooManyRecordsText);
        return 0;
    }
    if (RecordCount == 0) {
        // An empty archive is a finished read with nothing in it, not a failure.
        showSummary();
        complete();
        setState(StateClose);
        linkGray();
        progressHide();
        return 0;
    }
    linkGreen();
    // The names must be in place before the records, because readArchiveRecords hands them to
    // m_intake with each one. If they fail, the state does not advance.
    const QString detail = readNamesTable();
    if (!detail.isEmpty()) {
        return transferFailed(DeviceMessage::NamesReadFailed, detail);
    }
    setState(StateArchiveRecords);
    linkGreen();
    return 0;
}

int USBThread::readArchiveRecords()
{
    static constexpr auto command = commandBytes(Command::RecordStream);
    if (!send(command.data(), command.size()))
        return 1;
    char header[RecordStreamHeaderSize] = {};
    if (!receive(header, sizeof header))
        return 2;
    // The stream's own count replaces the one from the archive header and governs the loop, the
    // progress and the bytes to drop.
    RecordCount = u16(header);
    if (u32(header + 4) != RecordSize) {
        refuseArchive(WrongRecordSizeText);
        return 0;
    }
    for (int i = 0; i < RecordCount; ++i) {
        if (dropping()) {
            // The requester has gone: the rest of the stream is read and dropped, so that the meter is
            // quiet for the next command, and nothing more of it is shown or filed.
            dropReply(qint64(RecordCount - i) * RecordSize);
            return endDroppedRead();
        }
        // Each step is a round trip to the window thread; the bar moves only when the percent does.
        const int position = i * 95 / RecordCount + 5;
        // The position starts at 5 and stays below 100: with 200 records the last one, i = 199,
        // gives 94 + 5 = 99. The first record steps the bar regardless, as Progress may already
        // hold 5.
        if (i == 0 || position != Progress) {
            Progress = position;
            progressStep();
        }
        // A short transfer leaves the rest zero, never the bytes of an earlier record or the stack's.
        char record[RecordSize] = {};
        if (!receive(record, RecordSize))
            return 3;
        if (m_intake)
            m_intake(meterRecordFromBytes(record), m_tables.names);
    }
    showSummary();
    complete();
    setState(StateClose);
    linkGray();
    return 0;
}

// Saving and receiving fail separately. A file error only clears storing, and the remaining blocks
// are still taken from the meter; a receive error ends the read and tries to keep the part already
// stored.
int USBThread::readEEPROM()
{
    StatusText = deviceMessageText(DeviceMessage::ReadingEeprom, m_texts.language());
    showStatus();
    if (m_usb.findDevice() != 0)
        return meterAbsent(false);
    progressStart();
    linkGreen();
    static constexpr auto command = commandBytes(Command::EepromBlocks);
    if (!send(command.data(), command.size()))
        return 1;
    meterPause(300);
    char header[EepromHeaderSize] = {};
    if (!receive(header, sizeof header))
        return 2;
    const quint16 blockSize = u16(header);
    const quint16 blockCount = u16(header + 2);
    // The blocks must fit the buffer, and an empty dump would replace a good file with nothing.
    if (blockSize == 0 || blockSize > EepromBlockBufferSize || blockCount == 0) {
        StatusText = m_texts.text(WrongEepromLayoutText);
        showStatus();
        return 5;
    }
    // The dump replaces the previous file only once it is complete.
    EepromDumpFile file(m_eepromFile);
    const auto cannotSave = [&] {
        StatusText = deviceMessageText(DeviceMessage::CannotSaveFile, m_texts.language()) + m_eepromFile +
                     QStringLiteral(": ") + file.errorString();
        showStatus();
    };
    bool storing = file.open();
    if (!storing)
        cannotSave();
    char block[EepromBlockBufferSize];
    for (int r = blockCount; r >= 1; --r) {
        if (!receive(block, blockSize)) {
            // r counts down the blocks still to come, this one included: with 8 blocks and a
            // failure at r = 6, the text reports 2 of 8.
            StatusText = m_texts.text(EepromBrokenOffText).arg(blockCount - r).arg(blockCount);
            if (storing && file.keepPartial())
                StatusText += m_texts.text(EepromPartKeptText).arg(EepromDumpFile::partialPath(m_eepromFile));
            showStatus();
            return 3;
        }
        if (storing && !file.append(block, blockSize)) {
            storing = false;
            cannotSave();
        }
        Progress = 100 - r * 100 / blockCount;
        progressStep();
    }
    m_usb.closeDevice();
    // complete() is called only for a dump that was committed. After a failed append, storing is
    // false and the message has already been shown, so neither branch runs.
    if (storing && file.commit()) {
        StatusText = deviceMessageText(DeviceMessage::EepromSaved, m_texts.language());
        showStatus();
        complete();
    } else if (storing) {
        cannotSave();
    }
    setState(StateIdle);
    linkGray();
    progressHide();
    return 0;
}

int USBThread::readScreen()
{
    if (m_usb.findDevice() != 0)
        return meterAbsent(false);
    if (!m_screen)
        return 2;
    progressStart();
    linkGreen();
    static constexpr auto command = commandBytes(Command::Screen);
    if (!send(command.data(), command.size()))
        return 1;
    meterPause(300);
    if (!receive(&m_screen->ScreenLength, sizeof m_screen->ScreenLength))
        return 2;
    // A larger claimed length is cut to ColourScreenSize and so takes the chunked path, which
    // moves the bar; a shorter screen arrives in a single read.
    const quint32 length = qMin(m_screen->ScreenLength, ColourScreenSize);
    if (length == ColourScreenSize) {
        for (quint32 j = 0; j < ColourScreenSize / ScreenChunkSize; ++j) {
            if (!receive(m_screen->ScreenBuffer.data() + ScreenChunkSize * j, ScreenChunkSize))
                return 3;
            Progress = int(j * 100 / 324);
            progressStep();
        }
    } else if (!receive(m_screen->ScreenBuffer.data(), length)) {
        return 4;
    }
    m_usb.closeDevice();
    StatusText = deviceMessageText(DeviceMessage::ScreenSaved, m_texts.language());
    showStatus();
    progressHide();
    complete();
    setState(StateIdle);
    linkGray();
    return 0;
}

// Returns an empty string on success and otherwise the text of the failed step. It neither finds
// nor closes the device, so readArchiveHeader can use it in the middle of an exchange and
// readMaterialNames can wrap it.
QString USBThread::readNamesTable()
{
    static constexpr auto command = commandBytes(Command::NamesRead);
    if (!send(command.data(), command.size()))
        return m_texts.text(TransferStep::SendCommand);
    meterPause(100);
    quint32 length = 0;
    if (!receive(&length, sizeof length))
        return m_texts.text(TransferStep::ReadLength);
    if (length != NamesTableSize)
        return m_texts.text(TransferStep::WrongLength);
    // Received whole before it replaces the table, so a broken reply leaves the names as they were.
    MaterialNamesTableData names = m_tables.names;
    for (int k = 0; k < NameChunkCount; ++k) {
        if (!receive(names.bytes.data() + k * NameChunkSize, NameChunkSize))
            return numbered(m_texts.text(TransferStep::ReadName), k);
    }
    m_tables.names = names;
    m_namesReceived = true;
    return {};
}

int USBThread::readMaterialNames()
{
    if (m_usb.findDevice() != 0)
        return meterAbsent(true);
    linkGreen();
    const QString detail = readNamesTable();
    if (!detail.isEmpty()) {
        return transferFailed(DeviceMessage::NamesReadFailed, detail);
    }
    return succeeded();
}

int USBThread::writeMaterialNames()
{
    if (m_usb.findDevice() != 0)
        return meterAbsent(true);
    linkGreen();
    meterPause(10);
    QString detail;
    static constexpr auto command = commandBytes(Command::NamesWrite);
    if (!send(command.data(), command.size()))
        detail = m_texts.text(TransferStep::SendCommand);
    if (detail.isEmpty())
        detail = sendAcknowledgedChunks(m_tables.names.bytes.data(), NameChunkSize, NameChunkCount,
                                        TransferStep::SendName, TransferStep::NameAcknowledgement);
    if (!detail.isEmpty()) {
        return transferFailed(DeviceMessage::NamesWriteFailed, detail);
    }
    return succeeded();
}

int USBThread::readMaterialCoefs()
{
    if (m_usb.findDevice() != 0)
        return meterAbsent(true);
    linkGreen();
    QString detail;
    // Built at run time because the third byte, the sensor type, comes from m_tables; the first
    // two are the command and its complement.
    const std::array<char, 3> command{char(Command::CoefsRead), char(complement(Command::CoefsRead)),
                                      char(m_tables.coefSensorType)};
    quint32 length = 0;
    if (!send(command.data(), command.size())) {
        detail = m_texts.text(TransferStep::SendCommand);
    } else {
        meterPause(100);
        if (!receive(&length, sizeof length))
            detail = m_texts.text(TransferStep::ReadLength);
        else if (length != CoefsTableSize)
            detail = m_texts.text(TransferStep::WrongLength);
    }
    // Received whole before it replaces the table, so a broken reply leaves the table as it was.
    MaterialCoefTableData coefs = m_tables.coefs;
    if (detail.isEmpty()) {
        meterPause(10);
        for (int i = 0; i < CoefChunkCount; ++i) {
            if (!receive(coefs.bytes.data() + i * CoefChunkSize, CoefChunkSize)) {
                detail = numbered(m_texts.text(TransferStep::ReadCoefs), i + 1);
                break;
            }
        }
    }
    if (!detail.isEmpty()) {
        return transferFailed(DeviceMessage::CoefsReadFailed, detail);
    }
    m_tables.coefs = coefs;
    m_coefsReceived = true;
    return succeeded();
}

int USBThread::writeMaterialCoefs()
{
    if (m_usb.findDevice() != 0)
        return meterAbsent(true);
    linkGreen();
    QString detail;
    std::array<char, CoefsWriteCommandSize> command{
        char(Command::CoefsWrite), char(complement(Command::CoefsWrite)), char(m_tables.coefSensorType)};
    const quint32 tableSize = CoefsTableSize;
    // The size follows the three leading bytes, in the host's byte order, and fills bytes 3 to 6,
    // so CoefsWriteCommandSize must be at least 7. The local quint32 fixes its width at four
    // bytes.
    std::memcpy(command.data() + 3, &tableSize, sizeof tableSize);
    if (!send(command.data(), command.size()))
        detail = m_texts.text(TransferStep::SendCommand);
    else
        meterPause(10);
    if (detail.isEmpty())
        detail = sendAcknowledgedChunks(m_tables.coefs.bytes.data(), CoefChunkSize, CoefChunkCount,
                                        TransferStep::SendCoefs, TransferStep::CoefsAcknowledgement);
    if (!detail.isEmpty()) {
        return transferFailed(DeviceMessage::CoefsWriteFailed, detail);
    }
    return succeeded();
}
