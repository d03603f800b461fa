#pragma once

#include "core/project/Snapshot.h"

#include <QString>

class ProjectStore;
class ProjectView;
class Prompts;

// Undo and redo of the data-changing operations, up to ten steps each way, as whole-state snapshots
// in the working folder. "Undo01" is the state before the latest change, "Undo10" the oldest kept.
// After an undo, "Redo00" is the current state and "Redo01" the state the next redo brings back.
// The names always encode the place in the history, so the history is the folder listing.
class UndoHistory
{
public:
    UndoHistory(ProjectStore &store, Prompts &prompts, ProjectView &view);

    // Called by a changing operation just before it changes anything, with the texts of that change
    // in the interface language of the moment: status after undo, status after redo, hint of Undo,
    // hint of Redo. Drops the redo side.
    void pushUndo(const QString &undoStatus, const QString &redoStatus, const QString &undoHint,
                  const QString &redoHint);
    // Both leave the title to the caller, which refreshes it afterwards.
    void undoStep();
    void redoStep();
    // Deletes every snapshot and disables both commands.
    void clearHistory();
    // Called by a successful save: the current state is now the saved one, every other state differs.
    void markSavedState();
    // The hints of the two commands: the change that would be undone or redone.
    QString undoHint();
    QString redoHint();

private:
    QString snapshot(const char *side, int n) const;
    bool exists(const char *side, int n) const;
    void remove(const char *side, int n) const;
    // The three are false when a snapshot could not be moved.
    bool rename(const char *fromSide, int from, const char *toSide, int to) const;
    bool shiftUp(const char *side, int first) const;
    bool shiftDown(const char *side, int first) const;
    bool writeCurrentState(const QString &path, const SnapshotTexts &texts);
    // Writes the current state to "Redo00" before an undo or redo leaves it; false, said, when it
    // could not be written.
    bool keepCurrentState();
    // Reads a snapshot's state into the working files and the header; false after showing a failure.
    bool restore(const QString &path, ViewBlock &view, std::optional<QString> *undoStatus);
    void showRestored();
    void applyView(const ViewBlock &view);
    void showRestoreFailure(const QString &reason);
    void takeBackCurrentState();

    ProjectStore &m_store;
    Prompts &m_prompts;
    ProjectView &m_view;
};
