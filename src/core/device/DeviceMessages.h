#pragma once

#include "core/lang/TextPair.h"

// The worker's status texts. The numbers are the places of the texts in the message table the
// program has always had; 6 and 7 are unused there.
enum class DeviceMessage {
    CheckConnection = 0,
    DataRead = 1,
    ReadingEeprom = 2,
    EepromSaved = 3,
    ScreenSaved = 4,
    NamesReadFailed = 5,
    NamesWriteFailed = 8,
    CoefsReadFailed = 9,
    CoefsWriteFailed = 10,
    CannotSaveFile = 11,
    WrongProtocol = 12,
};

// The text in a language.
QString deviceMessageText(DeviceMessage message, quint8 lang);

// Texts local to the archive header and record stream checks.
extern const TextPair WrongProtocolVersionText;
extern const TextPair WrongRecordSizeText;
extern const TextPair TooManyRecordsText;
extern const TextPair WrongEepromLayoutText;
// A dump broken off: the blocks received of all, then where they are kept (when they are).
extern const TextPair EepromBrokenOffText;
extern const TextPair EepromPartKeptText;

// The step of a names or coefficients exchange that failed, in brackets after the message; the
// numbered ones are followed by the chunk's number and a closing bracket.
namespace TransferStep {
extern const TextPair SendCommand;
extern const TextPair ReadLength;
extern const TextPair WrongLength;
extern const TextPair ReadName;
extern const TextPair SendName;
extern const TextPair NameAcknowledgement;
extern const TextPair ReadCoefs;
extern const TextPair SendCoefs;
extern const TextPair CoefsAcknowledgement;
} // namespace TransferStep
