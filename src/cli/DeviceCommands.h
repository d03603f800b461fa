#pragma once

#include <QStringList>

// hygo-cli screen OUT [--double] [--ink RRGGBB] [--background RRGGBB] [--lang ru|en] [--wait SECONDS]:
// the meter's screen as a picture, BMP or (by the extension) PNG.
// hygo-cli eeprom OUT.bin [--lang ru|en] [--wait SECONDS]: the meter's EEPROM, written only when whole.
// Both: 0 done, 1 failed (the reason on standard error), 2 usage error. The USB library was chosen
// before.
int runScreen(const QStringList &args);
int runEeprom(const QStringList &args);
