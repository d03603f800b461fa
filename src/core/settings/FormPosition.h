#pragma once

#include <QByteArrayView>
#include <QPoint>
#include <QSize>

class Settings;

// A secondary window's place from its "Left" and "Top" entries, `unstored` when they are absent (its
// place centred on the main window), kept on the screen: 25 pixels clear of the bottom edge when it
// would have run off it.
QPoint formPosition(const Settings &settings, QByteArrayView section, QSize screen, QSize window,
                    QPoint unstored);
void saveFormPosition(Settings &settings, QByteArrayView section, QPoint position);
