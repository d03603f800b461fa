/*
 * Clamps a stored window position against the room left on the screen, and stores positions
 * unclamped under the same two keys.
 */
#include "core/settings/FormPosition.h"

#include "core/settings/Settings.h"

QPoint formPosition(const Settings &settings, QByteArrayView section, QSize screen, QSize window,
                    QPoint unstored)
{
    const int spareWidth = screen.width() - window.width();
    const int spareHeight = screen.height() - window.height();
    int left = settings.readInteger(section, "Left", unstored.x());
    if (left > spareWidth)
        left = spareWidth;
    else if (left < 0)
        left = 0;
    int top = settings.readInteger(section, "Top", unstored.y());
    // With a screen 1080 high and a window 300 high, a top of 780 stays, while 800 becomes 755.
    if (top > spareHeight)
        top = spareHeight - 25;
    else if (top < 0)
        top = 0;
    return {left, top};
}

void saveFormPosition(Settings &settings, QByteArrayView section, QPoint position)
{
    settings.writeInteger(section, "Left", position.x());
    settings.writeInteger(section, "Top", position.y());
}
