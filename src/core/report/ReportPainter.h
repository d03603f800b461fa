#pragma once

#include "core/report/PreparedReport.h"

#include <QSet>

class QPainter;
class ReportTypeface;

// Scales the painter so that one report unit (1/96 inch) is `zoom` units of 1/96 inch on its device.
void scaleToReportUnits(QPainter &painter, double zoom = 1.0);

// Draws one prepared page on a painter already scaled to report units: on screen, printer, PDF or
// image alike. The cells named in `highlighted` (indexes into the page's cells) get a marked
// background, the `current` one a stronger one. The page's background is the caller's. `typeface`
// is the drawing job's, kept from page to page so that each size is measured once.
void drawReportPage(QPainter &painter, const PreparedPage &page, ReportTypeface &typeface,
                    const QSet<int> &highlighted = {}, int current = -1);
