// An undo snapshot as Undo and Redo take it: the hints read from it, then Undo restores it into the
// working files and the tables, and Redo brings back the state before (restoring the snapshot the
// Undo wrote). The newest snapshot, "Undo01" of an open empty project, is the input.
#include "FuzzStore.h"

#include "core/tables/TableRows.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

struct Rig : FuzzStore
{
    QString project = file("undo.hygo");
};

Rig &rig()
{
    return fuzzRig<Rig>();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Rig &r = rig();
    QFile::remove(r.project);
    if (!r.store.createProject(r.project))
        std::abort();
    clearGrid(r.view.m_moistureTable);
    clearGrid(r.view.m_calibrationTable);
    writeFuzzFile(QDir(r.store.workFolder()).filePath(QStringLiteral("Undo01")), data, size);
    UndoHistory &history = r.store.history();
    history.undoHint();
    history.undoStep();
    history.redoHint();
    history.redoStep();
    history.undoHint();
    return 0;
}
