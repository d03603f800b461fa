/*
 * Draws one report page and sizes the widget to fit it. setPage() keeps only a pointer, so the
 * report must outlive its use here; after a change to it, setPage() has to be called again. A null
 * report gives a 1 x 1 widget.
 */
#include "ui/report/ReportPageView.h"

#include "core/report/ReportPainter.h"

#include <QPainter>

#include <cmath>

ReportPageView::ReportPageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPageView::setPage(const PreparedReport *report, int page, double zoom, QSet<int> highlighted,
                             int current)
{
    m_report = report;
    m_page = page;
    m_zoom = zoom;
    m_highlighted = std::move(highlighted);
    m_current = current;
    setFixedSize(sizeHint());
    update();
}

QSize ReportPageView::sizeHint() const
{
    if (!m_report)
        return {1, 1};
    // Report units are 1/96 inch: at 144 dpi and zoom 1 the scale is 1.5. cellArea() must use the
    // same scale to match the drawing.
    const double scale = logicalDpiX() / 96.0 * m_zoom;
    return QSize(int(std::ceil(m_report->pageSize.width() * scale)),
                 int(std::ceil(m_report->pageSize.height() * scale)));
}

QRect ReportPageView::cellArea(int cell) const
{
    if (!m_report || m_page < 0 || m_page >= m_report->pages.size() || cell < 0 ||
        cell >= m_report->pages[m_page].cells.size())
        return {};
    const double scale = logicalDpiX() / 96.0 * m_zoom;
    const QRectF r = m_report->pages[m_page].cells[cell].rect;
    return QRectF(r.topLeft() * scale, r.size() * scale).toAlignedRect();
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The opaque attribute stops Qt from clearing the background, so the whole widget is filled
    // even without a page to draw.
    painter.fillRect(rect(), Qt::white);
    if (!m_report || m_page < 0 || m_page >= m_report->pages.size())
        return;
    scaleToReportUnits(painter, m_zoom);
    drawReportPage(painter, m_report->pages[m_page], m_typeface, m_highlighted, m_current);
}
