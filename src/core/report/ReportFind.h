#pragma once

#include "core/report/PreparedReport.h"

#include <QList>
#include <QString>

// A cell of a prepared report whose text holds what the user looks for.
struct ReportMatch
{
    int page = 0;
    int cell = 0;

    friend bool operator==(const ReportMatch &, const ReportMatch &) = default;
};

// Every cell that holds `text` (case ignored), page by page, top to bottom as laid out.
QList<ReportMatch> findInReport(const PreparedReport &report, const QString &text);
