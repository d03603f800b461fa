#pragma once

#include "core/project/ProjectView.h"
#include "core/report/ReportDefinition.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class GridModel;

// What the print command puts into the report: which rows of which table, with which options.
struct MeasurementReportInput
{
    ProjectTable table = ProjectTable::W;
    const GridModel *grid = nullptr;
    int firstRow = 1;        // ReportFirstRow: table row of the first record printed (records from row 1)
    int rowCount = 0;        // ReportRowCount
    QList<int> screenWidths; // pixel width of every table column on screen
    bool addProjComment = true;
    bool addComments = false;
    bool autoWidth = false;
    QString projectComment;
    QString titleKeyText;   // the language file's "ReportTitleW" or "ReportTitleGrad"
    QString commentHeading; // the language file's "Comment"
    QDateTime now;
    quint8 lang = 0;
    // The comment of a record (index from 0 in its working file); empty when it has none.
    std::function<QString(int index)> rowComment;
};

// The table columns printed: all of them, except that the moisture table's last two are left out
// when no row has text in either.
QList<int> printedColumns(const GridModel &grid, ProjectTable table);

// Base widths of the printed columns: their on-screen widths, or with autoWidth the width of each
// column's widest text (heading or printed cell) in the report's face. Each is at least 20; with
// comments, a comment column of a third of the others' sum follows.
QList<int> baseColumnWidths(const MeasurementReportInput &input, const QList<int> &columns);

// The narrowest each printed column may be so that no word of it breaks: its widest word (heading
// or printed cell), padding included. The comment column holds free text, so only its heading
// counts; a longer word of a comment gets a smaller face or breaks.
QList<int> minimumColumnWidths(const MeasurementReportInput &input, const QList<int> &columns);

// The widths scaled so that together they fill `room` (fractions dropped column by column).
QList<int> scaleColumnWidths(const QList<int> &baseWidths, int room);

// The widths sharing `room` in proportion to the base widths, except that a column below its
// minimum gets the minimum and the others share the rest; nothing when the minimums alone do not fit.
std::optional<QList<int>> fitColumnWidths(const QList<int> &baseWidths, const QList<int> &minimumWidths,
                                          int room);

// The room the columns share on the page: the printable width less 100, without fraction.
int reportColumnRoom(const ReportDefinition &definition);

// The title: the key's text, a blank, the date and time in the language's format, and with the
// option the project description between a line feed and two line feeds.
QString reportTitleText(const MeasurementReportInput &input);

// The report of the input: portrait A4, or landscape when the columns' minimum widths do not fit
// the portrait page.
ReportDefinition measurementReportDefinition(const MeasurementReportInput &input);

// The value callback frxReport1GetValue: "0".."9" the cell of that column in row firstRow + record,
// "Ci" that record's comment; any other name has no value.
ReportValue measurementReportValues(const MeasurementReportInput &input);
