#pragma once

#include "core/project/ProjectView.h"

#include <QString>

class ProjectStore;

enum class CommentMemo { Project, W, Grad };

// The three comment memos as the comment logic sees them.
class CommentMemos
{
public:
    virtual ~CommentMemos() = default;
    virtual QString memoText(CommentMemo memo) = 0;
    // Setting a memo's text raises its change handler, as typing would.
    virtual void setMemoText(CommentMemo memo, const QString &text) = 0;
};

// A one-shot timer on the window thread; its owner calls writePendingComments when it fires.
class OneShotTimer
{
public:
    virtual ~OneShotTimer() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The comments of the open project: edits in the memos are written to the comment block five
// seconds after the last keystroke, or at once when something needs the block up to date; a row
// comment always goes to the record of the row that was current while it was typed.
class CommentEditor
{
public:
    static constexpr int WriteDelayMs = 5000;

    CommentEditor(ProjectStore &store, CommentMemos &memos, OneShotTimer &timer);

    // The change handler shared by the three memos.
    void commentEdited(CommentMemo memo);
    // The timer's handler: writes every pending memo to the block.
    void writePendingComments();
    // Writes pending edits now when the timer runs.
    void storePendingComments();
    // Loads the project comment into its memo; a text that differs counts as an edit.
    void fillMemoComment();
    // The row-selection handler of a table for row `row` (1 and on).
    void selectCell(ProjectTable table, int row);
    // Loads both row memos again for the current rows, after the tables were refilled from other
    // files; this is not an edit.
    void reloadRowComments();
    // The comment of the record at `index` (from 0) of a table's working file.
    QString rowComment(ProjectTable table, qint64 index) const;

    // Empties the three memos; this is not an edit.
    void clearMemos();
    void resetCurrentRows();
    int currentRowW() const { return m_currentRowW; }
    int currentRowGrad() const { return m_currentRowGrad; }
    bool pending(CommentMemo memo) const { return m_pending[int(memo)]; }

private:
    void setGuarded(CommentMemo memo, const QString &text);
    void storeRow(ProjectTable table);
    bool stored(bool written);

    ProjectStore &m_store;
    CommentMemos &m_memos;
    OneShotTimer &m_timer;
    int m_currentRowW = 0;
    int m_currentRowGrad = 0;
    bool m_pending[3] = {false, false, false};
    bool m_fillGuard = false;
};
