#pragma once

class QWidget;

// Moves a top-level window that reaches beyond its screen's edges back onto the screen.
void keepOnScreen(QWidget *window);
