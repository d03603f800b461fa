#pragma once

#include "core/report/PreparedReport.h"

#include <QSet>
#include <QWidget>

// One page of a prepared report on screen, at a zoom, with the cells that match a search marked.
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setPage(const PreparedReport *report, int page, double zoom, QSet<int> highlighted);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const PreparedReport *m_report = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    QSet<int> m_highlighted;
};
