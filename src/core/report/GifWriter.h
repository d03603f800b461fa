#pragma once

#include <QString>

class QImage;

// Writes an image as a GIF through giflib (Qt has no GIF writer), in at most 256 colours. The file
// is written beside the target and renamed over it once complete. False when it cannot be written.
bool writeGif(const QImage &image, const QString &path);
