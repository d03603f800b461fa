#pragma once

#include <QString>
#include <QtGlobal>

// A selection of a string table: columns Left..Right, rows Top..Bottom.
struct GridRect
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    friend bool operator==(const GridRect &, const GridRect &) = default;
};

enum class ProjectTable { W, Grad };

// The pages of the main window, by the codes that undo snapshots store.
enum ProjectPage : qint32 { PageComment = 0, PageW = 1, PageGrad = 2 };

// What the project store asks of the main window. The store owns the data; the window only shows
// it. Every call comes on the window thread.
class ProjectView
{
public:
    virtual ~ProjectView() = default;

    // The text of a key of the language file's messages, or an empty text.
    virtual QString getLangMessage(const QString &key) = 0;
    // The application title, caption of every message box.
    virtual QString applicationTitle() = 0;
    // Sets the window title from the store's project file and Modified flag.
    virtual void newApplicationTitle() = 0;
    // The status line, with the message history.
    virtual void setStatusBarGeneral(const QString &text) = 0;

    // When the comment write-behind timer runs, writes the pending memo edits to the comment block now.
    virtual void storePendingComments() = 0;
    // Loads the project comment from the comment block into its memo.
    virtual void fillMemoComment() = 0;
    virtual void clearGrid(ProjectTable table) = 0;
    // Each adds a row for every valid record of its working file.
    virtual void fillMoistureTable() = 0;
    virtual void fillCalibrationTable() = 0;
    // Runs the table's row-selection handler for row 1, which loads that record's comment.
    virtual void selectFirstRow(ProjectTable table) = 0;

    virtual GridRect selection(ProjectTable table) = 0;
    virtual void setSelection(ProjectTable table, const GridRect &rect) = 0;
    virtual qint32 openPage() = 0;
    virtual void setOpenPage(qint32 page) = 0;

    virtual void setUndoEnabled(bool enabled) = 0;
    virtual void setRedoEnabled(bool enabled) = 0;
};
