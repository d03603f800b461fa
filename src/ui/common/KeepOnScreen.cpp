/*
 * Clamps the window's outer frame to the screen's available area.
 */
#include "ui/common/KeepOnScreen.h"

#include <QScreen>
#include <QWidget>

void keepOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1. An oversized window keeps its top-left
    // corner visible.
    const QPoint fitted(
        qBound(area.left(), frame.left(), qMax(area.left(), area.right() - frame.width() + 1)),
        qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() - frame.height() + 1)));
    if (fitted != frame.topLeft())
        window->move(fitted);
}
