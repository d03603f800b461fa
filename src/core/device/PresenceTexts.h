#pragma once

#include "core/lang/TextPair.h"

// What the program says of the meter coming and going, and its setting for it.
namespace PresenceTexts {

inline constexpr TextPair Connected{"Прибор подключен", "Meter connected"};
inline constexpr TextPair Disconnected{"Прибор отключен", "Meter disconnected"};
inline constexpr TextPair ReadOnPlug{"Считывать прибор при подключении",
                                     "Read the meter when it is plugged in"};

} // namespace PresenceTexts

// The setting "read the meter when it is plugged in": section Device, 0 or 1, off when missing.
inline constexpr char PresenceSection[] = "Device";
inline constexpr char KeyReadOnPlug[] = "ReadOnPlug";
