/*
 * Plays the window for a project store without any widgets. Actions are added to calls as short
 * texts, so a test can compare their order, while selections and the open page are stored and
 * given back when asked. Status texts and the undo and redo states are kept apart and leave no
 * entry in calls.
 */
#pragma once

#include "core/project/ProjectView.h"

#include <QHash>
#include <QStringList>

#include <functional>

// Records what the store asks of the window, in order, and plays the window's state back.
class RecordingProjectView : public ProjectView
{
public:
    // A key that is not in lang gives an empty string.
    QString getLangMessage(const QString &key) override { return lang.value(key); }
    QString applicationTitle() override { return QStringLiteral("HYGO"); }
    void newApplicationTitle() override { calls << QStringLiteral("title"); }
    void setStatusBarGeneral(const QString &text) override { statuses << text; }

    void storePendingComments() override { calls << QStringLiteral("storeComments"); }
    void fillMemoComment() override
    {
        calls << QStringLiteral("fillComment");
        // The call is noted before the hook runs, so whatever the hook triggers comes after
        // "fillComment" in the list.
        if (onFillComment)
            onFillComment();
    }
    void clearGrid(ProjectTable t) override { calls << QStringLiteral("clear ") + name(t); }
    void fillMoistureTable() override { calls << QStringLiteral("fill W"); }
    void fillCalibrationTable() override { calls << QStringLiteral("fill Grad"); }
    void selectFirstRow(ProjectTable t) override { calls << QStringLiteral("row1 ") + name(t); }

    // Any table other than W is treated as Grad, here as in name and setSelection.
    GridRect selection(ProjectTable t) override { return t == ProjectTable::W ? selectionW : selectionGrad; }
    void setSelection(ProjectTable t, const GridRect &r) override
    {
        // Only the table is noted, as in "select W"; the rectangle itself is read from selectionW
        // or selectionGrad.
        calls << QStringLiteral("select ") + name(t);
        (t == ProjectTable::W ? selectionW : selectionGrad) = r;
    }
    qint32 openPage() override { return page; }
    void setOpenPage(qint32 p) override
    {
        calls << QStringLiteral("page %1").arg(p);
        page = p;
    }

    // Only the latest state is kept, not how often it was set.
    void setUndoEnabled(bool on) override { undoEnabled = on; }
    void setRedoEnabled(bool on) override { redoEnabled = on; }

    static QString name(ProjectTable t)
    {
        return t == ProjectTable::W ? QStringLiteral("W") : QStringLiteral("Grad");
    }

    // A test may change or add texts here before the store asks for them.
    QHash<QString, QString> lang{{QStringLiteral("Undo"), QStringLiteral("Undo")},
                                 {QStringLiteral("Redo"), QStringLiteral("Redo")},
                                 {QStringLiteral("ErrSaveFile1"), QStringLiteral("Can't save file ")},
                                 {QStringLiteral("ErrSaveFile2"), QStringLiteral("\nRetry write attempt?")}};
    QStringList calls;
    QStringList statuses;
    GridRect selectionW;
    GridRect selectionGrad;
    qint32 page = PageComment;
    bool undoEnabled = false;
    bool redoEnabled = false;
    // Runs inside fillMemoComment, as the window's change handler does when the memo's text changes.
    std::function<void()> onFillComment;
};
