#include "core/project/UndoHistory.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/project/ProjectTexts.h"
#include "core/project/ProjectView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (m_store.workFolder().isEmpty())
        return QString();
    return QDir(m_store.workFolder())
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

// Never over another snapshot: after a failed move, the next one must not destroy a step.
bool UndoHistory::rename(const char *fromSide, int from, const char *toSide, int to) const
{
    return !exists(fromSide, from) || QFile::rename(snapshot(fromSide, from), snapshot(toSide, to));
}

// Makes room at first: drops number 10 and moves 9 to 10, ..., first to first + 1.
bool UndoHistory::shiftUp(const char *side, int first) const
{
    remove(side, MaxSteps);
    for (int n = MaxSteps - 1; n >= first; --n) {
        if (!rename(side, n, side, n + 1))
            return false;
    }
    return true;
}

// Closes the gap at first: moves first + 1 to first, ..., 10 to 9.
bool UndoHistory::shiftDown(const char *side, int first) const
{
    for (int n = first + 1; n <= MaxSteps; ++n) {
        if (!rename(side, n, side, n - 1))
            return false;
    }
    return true;
}

bool UndoHistory::writeCurrentState(const QString &path, const SnapshotTexts &texts)
{
    const ViewBlock view{m_view.selection(ProjectTable::W), m_view.selection(ProjectTable::Grad),
                         m_view.openPage()};
    return writeSnapshot(path, m_store.m_header, m_store.workingFiles(), view, texts);
}

void UndoHistory::pushUndo(const QString &undoStatus, const QString &redoStatus, const QString &undoHint,
                           const QString &redoHint)
{
    if (m_store.workFolder().isEmpty())
        return;
    // A comment typed in the last seconds belongs to the state before the change.
    m_view.storePendingComments();
    for (int n = 0; n <= MaxSteps; ++n)
        remove(Redo, n);
    m_view.setRedoEnabled(false);
    const QString path = snapshot(Undo, 1);
    // The change itself goes ahead either way; the user learns that it cannot be undone.
    if (!shiftUp(Undo, 1)) {
        m_store.showWriteFailure(path);
    } else if (!writeCurrentState(path, {undoStatus, redoStatus, undoHint, redoHint})) {
        shiftDown(Undo, 1); // the older steps stay where undo finds them
        m_store.showWriteFailure(path);
    }
    m_view.setUndoEnabled(exists(Undo, 1));
}

bool UndoHistory::keepCurrentState()
{
    // Comment edits are no steps of their own: pending ones are stored first, and a "Redo00" kept
    // at an earlier undo is written again, so edits made since then travel with the state.
    m_view.storePendingComments();
    const QString current = snapshot(Redo, 0);
    SnapshotTexts texts;
    if (exists(Redo, 0)) {
        for (int i = 0; i < int(texts.size()); ++i)
            texts[size_t(i)] = readSnapshotText(current, SnapshotText(i)).value_or(QString());
    }
    if (writeCurrentState(current, texts))
        return true;
    m_store.showWriteFailure(current);
    return false;
}

void UndoHistory::undoStep()
{
    if (!exists(Undo, 1)) {
        m_view.setUndoEnabled(false);
        return;
    }
    // Without the current state on disk the undo would lose it for good: nothing happens.
    if (!keepCurrentState())
        return;
    ViewBlock view;
    std::optional<QString> status;
    if (!restore(snapshot(Undo, 1), view, &status))
        return;
    if (status)
        m_view.setStatusBarGeneral(*status);
    if (!exists(Undo, 2))
        m_view.setUndoEnabled(false);
    m_view.setRedoEnabled(true);

    const QString current = snapshot(Redo, 0);
    if (!shiftUp(Redo, 0) || !rename(Undo, 1, Redo, 0) || !shiftDown(Undo, 1))
        m_store.showWriteFailure(current);

    showRestored();
    applyView(view);
}

void UndoHistory::redoStep()
{
    if (!exists(Redo, 1)) {
        m_view.setRedoEnabled(false);
        return;
    }
    if (!keepCurrentState())
        return;
    // Loaded before the snapshots move, so that a failed load leaves the history as it was.
    ViewBlock view;
    if (!restore(snapshot(Redo, 1), view, nullptr))
        return;
    const QString current = snapshot(Undo, 1);
    if (!shiftUp(Undo, 1) || !rename(Redo, 0, Undo, 1) || !rename(Redo, 1, Redo, 0) || !shiftDown(Redo, 1))
        m_store.showWriteFailure(current);
    applyView(view);
    // The texts of the change just redone travel with the state before it, now "Undo01".
    if (const auto status = readSnapshotText(snapshot(Undo, 1), RedoStatusText))
        m_view.setStatusBarGeneral(*status);
    if (!exists(Redo, 1))
        m_view.setRedoEnabled(false);
    m_view.setUndoEnabled(true);

    showRestored();
    m_view.selectFirstRow(ProjectTable::W);
    m_view.selectFirstRow(ProjectTable::Grad);
}

bool UndoHistory::restore(const QString &path, ViewBlock &view, std::optional<QString> *undoStatus)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    ProjectHeader header;
    if (!readProjectHeader(in, header) || !holdsSnapshotBody(in, header)) {
        showRestoreFailure(m_store.texts().text(ProjectTexts::CannotUnpack));
        return false;
    }
    switch (unpackWorkingFiles(in, header, m_store.workingFiles())) {
    case UnpackResult::Ok: break;
    case UnpackResult::CannotMakeWorkingFile:
        showRestoreFailure(m_store.texts().text(ProjectTexts::CannotMakeWorkingFile));
        return false;
    case UnpackResult::Short:
        showRestoreFailure(m_store.texts().text(ProjectTexts::CannotUnpack));
        return false;
    case UnpackResult::PartlyReplaced:
        showRestoreFailure(m_store.texts().text(ProjectTexts::CannotMakeWorkingFile));
        takeBackCurrentState();
        return false;
    }
    // The header goes with the files: counts over files of another state would save a damaged project.
    m_store.m_header = header;
    readViewBlock(in, view);
    if (undoStatus)
        *undoStatus = readNextSnapshotText(in);
    return true;
}

// After a restore that replaced only some working files: "Redo00", written just before, brings
// back the state that was left. Should that fail too, the counts follow the files, so that a save
// still writes a project that opens.
void UndoHistory::takeBackCurrentState()
{
    QFile in(snapshot(Redo, 0));
    ProjectHeader header;
    if (in.open(QIODevice::ReadOnly) && readProjectHeader(in, header) && holdsSnapshotBody(in, header) &&
        unpackWorkingFiles(in, header, m_store.workingFiles()) == UnpackResult::Ok) {
        m_store.m_header = header;
        return;
    }
    m_store.setCountW(quint32(QFileInfo(m_store.archiveFileW()).size() / MeasurementWSize));
    m_store.setCountGrad(quint32(QFileInfo(m_store.archiveFileGrad()).size() / MeasurementGradSize));
    m_store.setModified();
}

void UndoHistory::showRestored()
{
    m_view.fillMemoComment();
    m_view.clearGrid(ProjectTable::W);
    m_view.fillMoistureTable();
    m_view.clearGrid(ProjectTable::Grad);
    m_view.fillCalibrationTable();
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
    m.text = reason + QStringLiteral("\n\n") + m_store.texts().text(ProjectTexts::RestoreAdvice);
    m.icon = Prompts::Icon::Warning;
    m_prompts.ask(m);
}

void UndoHistory::clearHistory()
{
    for (int n = MaxSteps; n >= 1; --n)
        remove(Undo, n);
    for (int n = MaxSteps; n >= 0; --n)
        remove(Redo, n);
    m_view.setUndoEnabled(false);
    m_view.setRedoEnabled(false);
}

void UndoHistory::markSavedState()
{
    // A mark left wrong would let an undone state pass for the saved one, and a close would not ask.
    const auto mark = [this](const QString &path, bool modified) {
        if (!markSnapshotModified(path, modified))
            m_store.showWriteFailure(path);
    };
    for (int n = 1; n <= MaxSteps; ++n) {
        mark(snapshot(Undo, n), true);
        mark(snapshot(Redo, n), true);
    }
    mark(snapshot(Redo, 0), false);
}

QString UndoHistory::undoHint()
{
    const auto hint = exists(Undo, 1) ? readSnapshotText(snapshot(Undo, 1), UndoHintText) : std::nullopt;
    return hint ? *hint : m_view.getLangMessage(QStringLiteral("Undo"));
}

QString UndoHistory::redoHint()
{
    const auto hint = exists(Redo, 0) ? readSnapshotText(snapshot(Redo, 0), RedoHintText) : std::nullopt;
    return hint ? *hint : m_view.getLangMessage(QStringLiteral("Redo"));
}
