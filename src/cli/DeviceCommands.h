#pragma once

class CommandLine;

// hygo-cli screen: the meter's screen as a picture, BMP or (by the extension) PNG.
// hygo-cli eeprom: the meter's EEPROM, written only when whole.
// Both: 0 done, 1 failed (the reason on standard error), 2 usage error. The USB library was chosen
// before.
int runScreen(CommandLine &line);
int runEeprom(CommandLine &line);
