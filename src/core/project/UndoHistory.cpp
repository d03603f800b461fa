#include "core/project/UndoHistory.h"
#include "core/project/ProjectStore.h"
#include "core/project/ProjectTexts.h"
#include "core/project/ProjectView.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int MaxSteps = 10;
constexpr char Undo[] = "Undo";
constexpr char Redo[] = "Redo";

} // namespace

UndoHistory::UndoHistory(ProjectStore &store, Prompts &prompts, ProjectView &view)
    : m_store(store)
    , m_prompts(prompts)
    , m_view(view)
{}

QString UndoHistory::snapshot(const char *side, int n) const
{
    // Without a working folder there is no history, and never a snapshot relative to the current folder.
    if (m_store.WorkFolder().isEmpty())
        return QString();
    return QDir(m_store.WorkFolder())
        .filePath(QStringLiteral("%1%2").arg(QLatin1String(side)).arg(n, 2, 10, QChar('0')));
}

bool UndoHistory::exists(const char *side, int n) const
{
    const QString path = snapshot(side, n);
    return !path.isEmpty() && QFile::exists(path);
}

void UndoHistory::remove(const char *side, int n) const
{
    if (exists(side, n))
        QFile::remove(snapshot(side, n));
}

void UndoHistory::rename(const char *fromSide, int from, const char *toSide, int to) const
{
    if (exists(fromSide, from))
        QFile::rename(snapshot(fromSide, from), snapshot(toSide, to));
}

// Makes room at first: drops number 10 and moves 9 to 10, ..., first to first + 1.
void UndoHistory::shiftUp(const char *side, int first) const
{
    remove(side, MaxSteps);
    for (int n = MaxSteps - 1; n >= first; --n)
        rename(side, n, side, n + 1);
}

// Closes the gap at first: moves first + 1 to first, ..., 10 to 9.
void UndoHistory::shiftDown(const char *side, int first) const
{
    for (int n = first + 1; n <= MaxSteps; ++n)
        rename(side, n, side, n - 1);
}

bool UndoHistory::writeCurrentState(const QString &path, const SnapshotTexts &texts)
{
    const ViewBlock view{m_view.selection(ProjectTable::W), m_view.selection(ProjectTable::Grad),
                         m_view.openPage()};
    return WriteSnapshot(path, m_store.m_header, m_store.workingFiles(), view, texts);
}

void UndoHistory::PushUndo(const QString &undoStatus, const QString &redoStatus, const QString &undoHint,
                           const QString &redoHint)
{
    if (m_store.WorkFolder().isEmpty())
        return;
    // A comment typed in the last seconds belongs to the state before the change.
    m_view.StorePendingComments();
    for (int n = 0; n <= MaxSteps; ++n)
        remove(Redo, n);
    shiftUp(Undo, 1);
    // A snapshot that cannot be written is not reported: the change itself goes ahead.
    writeCurrentState(snapshot(Undo, 1), {undoStatus, redoStatus, undoHint, redoHint});
    m_view.setUndoEnabled(true);
    m_view.setRedoEnabled(false);
}

void UndoHistory::keepCurrentState()
{
    // Comment edits are no steps of their own: pending ones are stored first, and a "Redo00" kept
    // at an earlier undo is written again, so edits made since then travel with the state.
    m_view.StorePendingComments();
    const QString current = snapshot(Redo, 0);
    SnapshotTexts texts;
    if (exists(Redo, 0)) {
        for (int i = 0; i < int(texts.size()); ++i)
            texts[size_t(i)] = ReadSnapshotText(current, SnapshotText(i)).value_or(QString());
    }
    writeCurrentState(current, texts);
}

void UndoHistory::UndoStep()
{
    if (!exists(Undo, 1)) {
        m_view.setUndoEnabled(false);
        return;
    }
    keepCurrentState();
    ViewBlock view;
    std::optional<QString> status;
    if (!restore(snapshot(Undo, 1), view, &status))
        return;
    if (status)
        m_view.SetStatusBarGeneral(*status);
    if (!exists(Undo, 2))
        m_view.setUndoEnabled(false);
    m_view.setRedoEnabled(true);

    shiftUp(Redo, 0);
    rename(Undo, 1, Redo, 0);
    shiftDown(Undo, 1);

    showRestored();
    applyView(view);
}

void UndoHistory::RedoStep()
{
    if (!exists(Redo, 1)) {
        m_view.setRedoEnabled(false);
        return;
    }
    keepCurrentState();
    shiftUp(Undo, 1);
    rename(Redo, 0, Undo, 1);
    rename(Redo, 1, Redo, 0);
    shiftDown(Redo, 1);

    ViewBlock view;
    if (!restore(snapshot(Redo, 0), view, nullptr))
        return;
    applyView(view);
    // The texts of the change just redone travel with the state before it, now "Undo01".
    if (const auto status = ReadSnapshotText(snapshot(Undo, 1), RedoStatusText))
        m_view.SetStatusBarGeneral(*status);
    if (!exists(Redo, 1))
        m_view.setRedoEnabled(false);
    m_view.setUndoEnabled(true);

    showRestored();
    m_view.SelectFirstRow(ProjectTable::W);
    m_view.SelectFirstRow(ProjectTable::Grad);
}

bool UndoHistory::restore(const QString &path, ViewBlock &view, std::optional<QString> *undoStatus)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    ProjectHeader header;
    if (!ReadProjectHeader(in, header) || !HoldsSnapshotBody(in, header)) {
        showRestoreFailure(ProjectTexts::CannotUnpack.text());
        return false;
    }
    m_store.m_header = header;
    switch (UnpackWorkingFiles(in, header, m_store.workingFiles())) {
    case UnpackResult::Ok: break;
    case UnpackResult::CannotMakeWorkingFile:
        showRestoreFailure(ProjectTexts::CannotMakeWorkingFile.text());
        return false;
    case UnpackResult::Short: showRestoreFailure(ProjectTexts::CannotUnpack.text()); return false;
    }
    ReadViewBlock(in, view);
    if (undoStatus)
        *undoStatus = ReadNextSnapshotText(in);
    return true;
}

void UndoHistory::showRestored()
{
    m_view.FillMemoComment();
    m_view.ClearGrid(ProjectTable::W);
    m_view.FillStringGridW();
    m_view.ClearGrid(ProjectTable::Grad);
    m_view.FillStringGridGrad();
}

void UndoHistory::applyView(const ViewBlock &view)
{
    m_view.setSelection(ProjectTable::W, view.selectionW);
    m_view.setSelection(ProjectTable::Grad, view.selectionGrad);
    if (view.page >= PageComment && view.page <= PageGrad)
        m_view.setOpenPage(view.page);
}

void UndoHistory::showRestoreFailure(const QString &reason)
{
    Prompts::Message m;
    m.caption = m_view.applicationTitle();
    m.text = reason + QStringLiteral("\n\n") + ProjectTexts::RestoreAdvice.text();
    m.icon = Prompts::Icon::Warning;
    m_prompts.ask(m);
}

void UndoHistory::ClearHistory()
{
    for (int n = MaxSteps; n >= 1; --n)
        remove(Undo, n);
    for (int n = MaxSteps; n >= 0; --n)
        remove(Redo, n);
    m_view.setUndoEnabled(false);
    m_view.setRedoEnabled(false);
}

void UndoHistory::MarkSavedState()
{
    for (int n = 1; n <= MaxSteps; ++n) {
        MarkSnapshotModified(snapshot(Undo, n), true);
        MarkSnapshotModified(snapshot(Redo, n), true);
    }
    MarkSnapshotModified(snapshot(Redo, 0), false);
}

QString UndoHistory::ActionUndoHint()
{
    const auto hint = exists(Undo, 1) ? ReadSnapshotText(snapshot(Undo, 1), UndoHintText) : std::nullopt;
    return hint ? *hint : m_view.GetLangMessage(QStringLiteral("Undo"));
}

QString UndoHistory::ActionRedoHint()
{
    const auto hint = exists(Redo, 0) ? ReadSnapshotText(snapshot(Redo, 0), RedoHintText) : std::nullopt;
    return hint ? *hint : m_view.GetLangMessage(QStringLiteral("Redo"));
}
