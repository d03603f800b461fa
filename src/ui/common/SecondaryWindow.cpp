/*
 * Supplies window flags and centred positions for secondary windows.
 */
#include "ui/common/SecondaryWindow.h"

#include "ui/common/KeepOnScreen.h"

#include <QWidget>

Qt::WindowFlags secondaryWindowFlags(WindowSizing sizing)
{
    const Qt::WindowFlags common =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return sizing == WindowSizing::Fixed ? common | Qt::MSWindowsFixedSizeDialogHint
                                         : common | Qt::WindowMaximizeButtonHint;
}

QPoint centredOn(QSize size, const QRect &over)
{
    // A 400 by 300 window over a 1000 by 800 frame at (100, 100) lands at (400, 350).
    return over.topLeft() + QPoint((over.width() - size.width()) / 2, (over.height() - size.height()) / 2);
}

void centreOn(QWidget *window, const QWidget *over)
{
    window->move(centredOn(window->frameGeometry().size(), over->frameGeometry()));
    // Runs after the move, since centring on a window near an edge can reach off the screen.
    keepOnScreen(window);
}
