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
