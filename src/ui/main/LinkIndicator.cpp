/*
 * Paints a fixed 8-pixel dot in the colour last given; setColour stores it and schedules the
 * repaint.
 */
#include "ui/main/LinkIndicator.h"

#include <QPainter>

LinkIndicator::LinkIndicator(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(8, 8);
}

void LinkIndicator::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void LinkIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.setBrush(m_colour);
    // The half-pixel inset keeps the 1-pixel outline inside the widget.
    p.drawEllipse(QRectF(0.5, 0.5, width() - 1, height() - 1));
}
