/*
 * Turns an image into a palette picture and streams it through giflib into a QSaveFile, so the
 * target is replaced only after every step has succeeded. writeGif converts the image and opens
 * both ends, encode sends the screen descriptor, the image descriptor and then the rows from top
 * to bottom, and giflib hands its output bytes to writeToFile.
 */
#include "core/report/GifWriter.h"
#include "core/text/WholeFile.h"

#include <QImage>
#include <QSaveFile>

#include <gif_lib.h>

#include <vector>

namespace {

// giflib treats a count other than length as a write error, so a failed write, which gives -1,
// ends the encoding.
int writeToFile(GifFileType *gif, const GifByteType *data, int length)
{
    auto *file = static_cast<QSaveFile *>(gif->UserData);
    return int(file->write(reinterpret_cast<const char *>(data), length));
}

bool encode(GifFileType *gif, const QImage &indexed)
{
    const QList<QRgb> table = indexed.colorTable();
    // giflib takes only colour maps whose size is a power of two, so a table of 200 colours leaves
    // entries 200 to 255 white.
    std::vector<GifColorType> colours(256, GifColorType{255, 255, 255});
    for (qsizetype i = 0; i < table.size() && i < 256; ++i)
        colours[size_t(i)] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                          GifByteType(qBlue(table[i]))};
    ColorMapObject *map = GifMakeMapObject(256, colours.data());
    if (!map)
        return false;
    bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok =
            EGifPutLine(gif, const_cast<GifPixelType *>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
    // The screen descriptor keeps its own copy of the map, so this one is freed on success and
    // failure alike.
    GifFreeMapObject(map);
    return ok;
}

} // namespace

bool writeGif(const QImage &image, const QString &path)
{
    if (image.isNull())
        return false;
    const QImage indexed =
        image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    int error = 0;
    GifFileType *gif = EGifOpen(&file, writeToFile, &error);
    if (!gif)
        return false;
    const bool written = encode(gif, indexed);
    // Closing writes the GIF trailer and releases the handle, so it runs even after a failed
    // encode and comes before the commit.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    return written && closed && commitWholeFile(file);
}
