// A project file as the Open command takes it: the header, the unpack into the working files, then
// the comment memo and both tables filled from what was unpacked. A project that opened is saved
// again, as the next Save would, and must open again.
#include "FuzzStore.h"

#include "core/tables/CommentBlock.h"
#include "core/tables/TableRows.h"

#include <cstdlib>

namespace {

struct Rig : FuzzStore
{
    QString input = file("input.hygo");
    QString saved = file("saved.hygo");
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

static bool openAfresh(Rig &r, const QString &path)
{
    clearGrid(r.view.m_moistureTable);
    clearGrid(r.view.m_calibrationTable);
    return r.store.openProject(path);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Rig &r = rig();
    writeFuzzFile(r.input, data, size);
    if (!openAfresh(r, r.input))
        return 0;
    CommentBlock::loadComment(r.store.commentFile(), CommentBlock::NoteSection,
                              QString::fromLatin1(CommentBlock::NoteKey));
    const int rowsW = r.view.m_moistureTable.rowCount();
    const int rowsGrad = r.view.m_calibrationTable.rowCount();
    // What opened must survive a save and open again with the same tables.
    if (!r.store.saveProject(r.saved) || !openAfresh(r, r.saved) ||
        r.view.m_moistureTable.rowCount() != rowsW || r.view.m_calibrationTable.rowCount() != rowsGrad)
        std::abort();
    return 0;
}
