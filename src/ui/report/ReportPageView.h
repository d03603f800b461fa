#pragma once

#include "core/report/PreparedReport.h"
#include "core/report/ReportTypeface.h"

#include <QSet>
#include <QWidget>

// One page of a prepared report on screen, at a zoom, with the cells that match a search marked.
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

    // `current` is the one of the highlighted cells that the search stands on, or -1.
    void setPage(const PreparedReport *report, int page, double zoom, QSet<int> highlighted,
                 int current = -1);
    QSize sizeHint() const override;
    // Where a cell of the page is drawn, in the view's pixels.
    QRect cellArea(int cell) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const PreparedReport *m_report = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    QSet<int> m_highlighted;
    int m_current = -1;
    // Kept for the view's life: every repaint would otherwise look the face up and measure it again.
    ReportTypeface m_typeface;
};
