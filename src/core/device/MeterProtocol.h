#pragma once

#include "core/materials/MaterialTables.h"
#include "core/records/MeterRecord.h"

#include <QtGlobal>

#include <array>

// The HYGO-2 meter's USB protocol, as both sides speak it: the program's device worker and the
// virtual meter. The wire tests keep their own literal bytes, so a mistake made here fails there.
namespace MeterProtocol {

// USB identity and endpoints.
constexpr int VendorId = 0x03EB;
constexpr int ProductId = 0x0150;
constexpr int Configuration = 1;
constexpr int Interface = 0;
constexpr int EndpointOut = 0x01;
constexpr int EndpointIn = 0x82;
constexpr int TransferTimeoutMs = 1000;

// The nine commands. Each is sent as its code followed by the code's complement; the coefficient
// commands add the sensor type (and, for a write, the table size as 32 bits).
enum class Command : quint8 {
    Identify = 1,
    ArchiveHeader = 2,
    RecordStream = 3,
    EepromBlocks = 4,
    Screen = 5,
    NamesRead = 6,
    NamesWrite = 7,
    CoefsRead = 8,
    CoefsWrite = 9,
};
constexpr quint8 FirstCommand = quint8(Command::Identify);
constexpr quint8 LastCommand = quint8(Command::CoefsWrite);

constexpr quint8 complement(Command c)
{
    return quint8(0xFF - quint8(c));
}

constexpr std::array<char, 2> commandBytes(Command c)
{
    return {char(c), char(complement(c))};
}

// Replies.
constexpr quint8 ProtocolVersion = 1;                      // first byte of the archive header
constexpr quint32 RecordSize = sizeof(MeterRecord);        // second byte of the archive header
constexpr quint16 MaxRecordCount = 2500;                   // the meter's archive holds no more
constexpr quint32 RecordStreamHeaderSize = 8;              // count (16 bits), 2 spare, record size (32)
constexpr quint32 InfoBufferSize = 100;                    // the identify text kept, with room for a 0
constexpr quint32 ArchiveHeaderBufferSize = 512;           // what is kept of the archive header reply
constexpr quint32 EepromBlockBufferSize = 512;             // the largest EEPROM block accepted
constexpr quint32 EepromHeaderSize = 4;                    // block size, block count (16 bits each)
constexpr quint32 ColourScreenSize = 153600;               // 320 rows of 240 pixels, 2 bytes each
constexpr quint32 MonoScreenSize = 1024;                   // 8 pages of 128 bytes
constexpr quint32 ScreenChunkSize = 480;                   // a colour screen comes in 320 of these
constexpr int NameChunkSize = NamesEntrySize;              // one material's two names
constexpr int NameChunkCount = NamesEntryCount;            // 40 user materials
constexpr int CoefChunkSize = CoefRecordSize;              // one material's four coefficients
constexpr int CoefChunkCount = CoefRecordCount;            // 85 materials
constexpr quint32 CoefsWriteCommandSize = 7;               // code, complement, sensor type, size
constexpr quint32 NamesTableSize = MaterialNamesTableSize; // the names read reply's announced length
constexpr quint32 CoefsTableSize = MaterialCoefTableSize;  // the coefficients read reply's announced length

} // namespace MeterProtocol
