#pragma once

#include <QByteArray>
#include <QString>

// Believable content for a virtual meter: a few weeks of measurements, named user materials, the
// default coefficient tables, a monochrome screen image, an EEPROM image and a commented meter.ini.
namespace DemoContent {

QByteArray archive();
QByteArray names();
QByteArray screen();
QByteArray colourScreen(); // the same measurement on the colour model's display
QByteArray eeprom();
QByteArray meterIni();

} // namespace DemoContent

// Writes the demo content into dir (with the colour display when colourScreen is set) (created when missing;
// existing files are replaced). The folder appears complete or not at all when dir did not exist before.
// False and a reason on failure.
bool seedDemoFolder(const QString &dir, QString *error = nullptr, bool colourScreen = false);
