/*
 * Tests each cell's text once, so a cell that holds the words twice gives one match. An empty
 * search returns early, since an empty string is contained in every text.
 */
#include "core/report/ReportFind.h"

QList<ReportMatch> findInReport(const PreparedReport &report, const QString &text)
{
    QList<ReportMatch> matches;
    if (text.isEmpty())
        return matches;
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        const QList<PreparedCell> &cells = report.pages[p].cells;
        for (qsizetype c = 0; c < cells.size(); ++c)
            if (cells[c].text().contains(text, Qt::CaseInsensitive))
                matches.append({int(p), int(c)});
    }
    return matches;
}
