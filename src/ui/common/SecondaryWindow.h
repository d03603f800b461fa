#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

class QWidget;

// How the program's secondary windows sit by the main window. Each is a dialog window of it, which
// the window manager keeps above it (a plain window with a parent is not kept above it on X11), and
// one without a place of its own opens centred on it.
enum class WindowSizing { Fixed, Resizable };

// A fixed-size window has no maximise button; a resizable one has.
Qt::WindowFlags secondaryWindowFlags(WindowSizing sizing);
// The top-left corner that centres a window of `size` on the frame `over`.
QPoint centredOn(QSize size, const QRect &over);
// Moves a top-level window to the centre of the window `over`, kept on the screen.
void centreOn(QWidget *window, const QWidget *over);
