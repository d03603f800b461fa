/*
 * Builds a main window of 900 by 600 whose only content is a centred text label.
 */
#include "ui/main/TForm1.h"

#include <QLabel>

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("HYGO-2"));
    resize(900, 600);
    auto *placeholder = new QLabel(QStringLiteral("HYGO-2"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}
