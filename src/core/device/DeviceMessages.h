#pragma once

#include "core/lang/TextPair.h"

#include <array>

// The worker's status texts; entries 6 and 7 are unused.
extern const std::array<TextPair, 13> DeviceMessages;

// Texts local to the archive header and record stream checks.
extern const TextPair WrongProtocolVersionText;
extern const TextPair WrongRecordSizeText;
extern const TextPair TooManyRecordsText;
extern const TextPair WrongEepromLayoutText;
