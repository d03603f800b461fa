/*
 * Carries comment text between the memos and the comment file, delaying writes while the user
 * types. An edit marks its memo pending and restarts the timer; the timer, or a change of row,
 * then writes what is pending. Row comments are filed under a key made from the current row's
 * record, so pending text has to be stored before the current row changes. A guard flag separates
 * texts loaded by the code from edits.
 */
#include "core/tables/CommentEditor.h"
#include "core/project/ProjectStore.h"
#include "core/tables/CommentBlock.h"

CommentEditor::CommentEditor(ProjectStore &store, CommentMemos &memos, OneShotTimer &timer)
    : m_store(store)
    , m_memos(memos)
    , m_timer(timer)
{}

void CommentEditor::commentEdited(CommentMemo memo)
{
    // Setting a memo's text raises this handler too; without the guard, showing another row's
    // comment would mark the project modified.
    if (m_fillGuard)
        return;
    m_pending[int(memo)] = true;
    // Each edit starts the delay again, so a run of keystrokes ends in one write.
    m_timer.start(WriteDelayMs);
    m_store.setModified();
}

void CommentEditor::writePendingComments()
{
    m_timer.stop();
    const QString commentFile = m_store.commentFile();
    if (commentFile.isEmpty())
        return;
    if (m_pending[int(CommentMemo::Project)]) {
        m_pending[int(CommentMemo::Project)] = !stored(CommentBlock::storeComment(
            commentFile, CommentBlock::NoteSection, QString::fromLatin1(CommentBlock::NoteKey),
            m_memos.memoText(CommentMemo::Project)));
    }
    storeRow(ProjectTable::W);
    storeRow(ProjectTable::Grad);
}

void CommentEditor::storeRow(ProjectTable table)
{
    const bool w = table == ProjectTable::W;
    const CommentMemo memo = w ? CommentMemo::W : CommentMemo::Grad;
    if (!m_pending[int(memo)])
        return;
    // Cleared before the key is looked up: when the current row has no record, as with row 0,
    // there is nothing to file the text under and the edit is dropped.
    m_pending[int(memo)] = false;
    const QString file = w ? m_store.archiveFileW() : m_store.archiveFileGrad();
    // Rows count from 1 and records from 0, so row 3 is the record at index 2.
    const QString key = recordKey(m_store.workingFiles(), file, (w ? m_currentRowW : m_currentRowGrad) - 1);
    if (key.isEmpty())
        return;
    m_pending[int(memo)] = !stored(CommentBlock::storeComment(
        m_store.commentFile(), w ? CommentBlock::SectionW : CommentBlock::SectionGrad, key,
        m_memos.memoText(memo)));
}

// A comment that could not be written stays pending, so the next edit's store writes it too.
bool CommentEditor::stored(bool written)
{
    if (!written)
        m_store.showWriteFailure(m_store.commentFile());
    return written;
}

void CommentEditor::storePendingComments()
{
    if (m_timer.isActive())
        writePendingComments();
}

void CommentEditor::fillMemoComment()
{
    const QString text = CommentBlock::loadComment(m_store.commentFile(), CommentBlock::NoteSection,
                                                   QString::fromLatin1(CommentBlock::NoteKey));
    // Set without the guard, so a differing text passes through commentEdited; the comparison
    // keeps an unchanged comment from starting a write.
    if (text != m_memos.memoText(CommentMemo::Project))
        m_memos.setMemoText(CommentMemo::Project, text);
}

QString CommentEditor::rowComment(ProjectTable table, qint64 index) const
{
    const bool w = table == ProjectTable::W;
    const QString key =
        recordKey(m_store.workingFiles(), w ? m_store.archiveFileW() : m_store.archiveFileGrad(), index);
    if (key.isEmpty())
        return {};
    return CommentBlock::loadComment(m_store.commentFile(),
                                     w ? CommentBlock::SectionW : CommentBlock::SectionGrad, key);
}

void CommentEditor::selectCell(ProjectTable table, int row)
{
    int &current = table == ProjectTable::W ? m_currentRowW : m_currentRowGrad;
    if (row == current || !m_store.isOpen())
        return;
    // Must come before the row changes: storeRow takes the key from the current row and the text
    // from the memo, and both are replaced below.
    storePendingComments();
    current = row;
    setGuarded(table == ProjectTable::W ? CommentMemo::W : CommentMemo::Grad, rowComment(table, row - 1));
}

void CommentEditor::reloadRowComments()
{
    if (!m_store.isOpen())
        return;
    // Row 0 means that no row has been selected yet, so its memo is left as it is.
    if (m_currentRowW > 0)
        setGuarded(CommentMemo::W, rowComment(ProjectTable::W, m_currentRowW - 1));
    if (m_currentRowGrad > 0)
        setGuarded(CommentMemo::Grad, rowComment(ProjectTable::Grad, m_currentRowGrad - 1));
}

void CommentEditor::setGuarded(CommentMemo memo, const QString &text)
{
    m_fillGuard = true;
    m_memos.setMemoText(memo, text);
    m_fillGuard = false;
}

void CommentEditor::clearMemos()
{
    for (const CommentMemo memo : {CommentMemo::Project, CommentMemo::W, CommentMemo::Grad})
        setGuarded(memo, QString());
}

void CommentEditor::resetCurrentRows()
{
    m_currentRowW = 0;
    m_currentRowGrad = 0;
}
