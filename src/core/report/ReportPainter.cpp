#include "core/report/ReportPainter.h"

#include "core/report/PrepareReport.h"
#include "core/report/ReportFont.h"

#include <QPaintDevice>
#include <QPainter>

void ScaleToReportUnits(QPainter &painter, double zoom)
{
    const QPaintDevice *device = painter.device();
    painter.scale(device->logicalDpiX() / 96.0 * zoom, device->logicalDpiY() / 96.0 * zoom);
}

void DrawReportPage(QPainter &painter, const PreparedPage &page, const QSet<int> &highlighted)
{
    const int dpi = painter.device()->logicalDpiY();
    const QFont regular = ReportFont(10, false, dpi);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (qsizetype i = 0; i < page.cells.size(); ++i) {
        const PreparedCell &cell = page.cells[i];
        if (highlighted.contains(int(i)))
            painter.fillRect(cell.rect, QColor(255, 230, 80));
        if (cell.frame) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::black, 1.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.rect);
        }
        painter.setFont(cell.fontSize == 10 && !cell.bold ? regular
                                                          : ReportFont(cell.fontSize, cell.bold, dpi));
        painter.setPen(Qt::black);
        painter.save();
        painter.setClipRect(cell.rect);
        const Qt::Alignment align = Qt::Alignment(cell.align);
        const QRectF inner = cell.rect.adjusted(CellGapX, CellGapY, -CellGapX, -CellGapY);
        const double textHeight = cell.lines.size() * cell.lineHeight;
        double y = inner.top();
        if (align & Qt::AlignVCenter)
            y += (inner.height() - textHeight) / 2;
        else if (align & Qt::AlignBottom)
            y += inner.height() - textHeight;
        const int horizontal = int(align & Qt::AlignHorizontal_Mask);
        for (const QString &line : cell.lines) {
            painter.drawText(QRectF(inner.left(), y, inner.width(), cell.lineHeight),
                             horizontal | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, line);
            y += cell.lineHeight;
        }
        painter.restore();
    }
    painter.restore();
}
