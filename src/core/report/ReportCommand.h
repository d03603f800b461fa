#pragma once

#include "core/project/StoreFiles.h"
#include "core/report/MeasurementReport.h"
#include "core/shell/Prompts.h"

#include <optional>

// The print command's steps before and after the preview, shared by the main window and hygo-cli.

// What the command finds in its front end when it is chosen.
struct ReportRequest
{
    qint32 page = PageComment; // the open page
    QString captionW;          // tab captions of the two tables
    QString captionGrad;
    QString projectFile;
    const GridModel *gridW = nullptr;
    const GridModel *gridGrad = nullptr;
    GridRect selection; // of the table on the open page, rows from 1
    QList<int> screenWidths;
    bool addProjComment = true;
    bool addComments = false;
    bool autoWidth = false;
    QString projectComment;
    WorkingFiles files;
    QDateTime now;
    quint8 lang = 0;
    // The language file's text of a key.
    std::function<QString(const QString &key)> langMessage;
};

// The first precondition that fails, as its message; empty when the report can be made.
QString reportPreconditionText(const ReportRequest &request);

// ReportFirstRow and ReportRowCount: the whole table, unless a block of rows is selected and the
// user answers Yes to the block question.
struct ReportRange
{
    int firstRow = 1;
    int rowCount = 0;
};
ReportRange askReportRange(const ReportRequest &request, Prompts &prompts, const QString &caption);

// Everything the report needs for the rows of `range`; comments are looked up in the working files.
MeasurementReportInput reportInputFor(const ReportRequest &request, const ReportRange &range);

// The status line after the preview: the project's name and the printed table's tab caption.
QString reportStatusText(const ReportRequest &request);

// The comment of a record of a working file, for the comment column.
std::function<QString(int)> rowCommentLookup(const WorkingFiles &files, ProjectTable table);
