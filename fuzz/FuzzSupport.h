#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Once per fuzz program: an offscreen application (fonts and images work, no window system) and no
// Qt warnings on stderr, which would only slow the run down.
void startFuzzing();

// A private folder for the files of this program's runs, removed when the program ends.
QString fuzzFolder();

QByteArray fuzzBytes(const uint8_t *data, size_t size);

// Replaces the file with the input; aborts when it cannot, as every run after would test nothing.
void writeFuzzFile(const QString &path, const uint8_t *data, size_t size);
