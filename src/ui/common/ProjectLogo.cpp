/*
 * Paints the logo into a transparent pixmap, back to front: a rounded blue plate, the drop, then
 * two lines of text. Nearly all measures are fractions of the plate's height, so the picture
 * scales with the requested size.
 */
#include "ui/common/ProjectLogo.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

QPixmap projectLogo(const QSize &size)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content, and the plate's rounded corners leave pixels unpainted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing.
    const QRectF r(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    p.setPen(QPen(QColor(16, 60, 120), 1));
    p.setBrush(QColor(30, 96, 180));
    p.drawRoundedRect(r, 6, 6);

    // A drop on the left third.
    const qreal h = r.height();
    const QPointF tip(r.left() + h * 0.45, r.top() + h * 0.14);
    const qreal radius = h * 0.24;
    const QPointF centre(tip.x(), r.top() + h * 0.62);
    QPainterPath drop;
    drop.moveTo(tip);
    drop.cubicTo(tip + QPointF(radius * 0.3, radius * 0.9), centre + QPointF(radius, -radius * 0.6),
                 centre + QPointF(radius, 0));
    // A negative sweep runs clockwise: from the right of the circle through its bottom to the
    // left, where the last curve climbs back to the tip.
    drop.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, -180);
    drop.cubicTo(centre + QPointF(-radius, -radius * 0.6), tip + QPointF(-radius * 0.3, radius * 0.9), tip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 220, 255));
    p.drawPath(drop);

    QFont font;
    font.setBold(true);
    // The name fills the room right of the drop, whatever the desktop's font.
    const qreal room = r.width() - h * 0.9;
    int pixels = int(h * 0.36);
    font.setPixelSize(pixels);
    // Shrinks the font one pixel at a time until the name fits, but not below 6 pixels.
    while (pixels > 6 && QFontMetricsF(font).horizontalAdvance(QStringLiteral("HYGO")) > room)
        font.setPixelSize(--pixels);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(r.left() + h * 0.8, r.top(), r.width() - h * 0.85, h * 0.6),
               Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("HYGO"));
    font.setPixelSize(int(h * 0.26));
    p.setFont(font);
    p.drawText(QRectF(r.left() + h * 0.8, r.top() + h * 0.56, r.width() - h * 0.85, h * 0.4),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("2"));
    return pixmap;
}
