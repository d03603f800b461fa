#include "core/report/ReportPainter.h"

#include "core/report/PrepareReport.h"
#include "core/report/ReportTypeface.h"

#include <QPaintDevice>
#include <QPainter>

void scaleToReportUnits(QPainter &painter, double zoom)
{
    const QPaintDevice *device = painter.device();
    painter.scale(device->logicalDpiX() / 96.0 * zoom, device->logicalDpiY() / 96.0 * zoom);
}

void drawReportPage(QPainter &painter, const PreparedPage &page, ReportTypeface &typeface,
                    const QSet<int> &highlighted, int current)
{
    painter.save();
    for (const int i : highlighted)
        if (i >= 0 && i < page.cells.size())
            painter.fillRect(page.cells[i].rect, i == current ? QColor(255, 150, 40) : QColor(255, 230, 80));

    // All frames in one go: a PDF or a printer gets one pen for the page, not one per cell.
    QList<QRectF> frames;
    frames.reserve(page.cells.size());
    for (const PreparedCell &cell : page.cells)
        if (cell.frame)
            frames.append(cell.rect);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A cosmetic pen as wide as one report unit on the device: a PDF then gets plain stroked
    // rectangles instead of outlines of each stroke.
    QPen framePen(Qt::black, painter.worldTransform().m11());
    framePen.setCosmetic(true);
    painter.setPen(framePen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRects(frames.constData(), int(frames.size()));

    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const int dpi = painter.device()->logicalDpiY();
    double fontSize = -1;
    bool bold = false;
    const ReportMetrics *metrics = nullptr;
    for (const PreparedCell &cell : page.cells) {
        if (cell.lines.isEmpty() || (cell.lines.size() == 1 && cell.lines.front().isEmpty()))
            continue;
        if (cell.fontSize != fontSize || cell.bold != bold) {
            fontSize = cell.fontSize;
            bold = cell.bold;
            painter.setFont(typeface.font(fontSize, bold, dpi));
            metrics = &typeface.metrics(fontSize, bold);
        }
        const Qt::Alignment align = Qt::Alignment(cell.align);
        const QRectF inner = cell.rect.adjusted(CellGapX, CellGapY, -CellGapX, -CellGapY);
        const double textHeight = cell.lines.size() * cell.lineHeight;
        double y = inner.top();
        if (align & Qt::AlignVCenter)
            y += (inner.height() - textHeight) / 2;
        else if (align & Qt::AlignBottom)
            y += inner.height() - textHeight;
        // Lines are placed by their measured width and drawn at a point: much cheaper on a PDF or a
        // printer than a laid-out rectangle per line.
        const QFontMetricsF &m = metrics->metrics();
        const double baseline = (cell.lineHeight - m.ascent() - m.descent()) / 2 + m.ascent();
        for (const QString &line : cell.lines) {
            // A row cut at the page's end prints only the lines that fit.
            if (y + cell.lineHeight > cell.rect.bottom() + 0.5)
                break;
            double x = inner.left();
            if (align & (Qt::AlignHCenter | Qt::AlignRight)) {
                const double room = inner.width() - metrics->width(line);
                x += align & Qt::AlignHCenter ? room / 2 : room;
            }
            painter.drawText(QPointF(x, y + baseline), line);
            y += cell.lineHeight;
        }
    }
    painter.restore();
}
