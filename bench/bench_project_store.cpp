#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/project/ProjectView.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

// The store's own cost: filling the tables is the window's work, so the view here does nothing.
namespace {

class SilentView : public ProjectView
{
public:
    QString getLangMessage(const QString &) override { return QString(); }
    QString applicationTitle() override { return QString(); }
    void newApplicationTitle() override {}
    void setStatusBarGeneral(const QString &) override {}
    void storePendingComments() override {}
    void fillMemoComment() override {}
    void clearGrid(ProjectTable) override {}
    void fillMoistureTable() override {}
    void fillCalibrationTable() override {}
    void selectFirstRow(ProjectTable) override {}
    GridRect selection(ProjectTable) override { return {}; }
    void setSelection(ProjectTable, const GridRect &) override {}
    qint32 openPage() override { return PageW; }
    void setOpenPage(qint32) override {}
    void setUndoEnabled(bool) override {}
    void setRedoEnabled(bool) override {}
};

// An open, saved project of state.range(0) moisture records, a tenth as many calibration records
// and a comment block of a few kilobytes.
struct Project
{
    QTemporaryDir tmp;
    SilentView view;
    ScriptedPrompts prompts;
    TextCatalogue texts{LangEnglish};
    ProjectStore store{prompts, view, texts};
    QString path;

    explicit Project(qint64 countW)
    {
        store.setTempFolder(tmp.path());
        path = tmp.filePath(QStringLiteral("bench.hygo"));
        if (!store.createProject(path))
            std::abort();
        const qint64 countGrad = countW / 10;
        fill(store.archiveFileW(), countW * MeasurementWSize);
        fill(store.archiveFileGrad(), countGrad * MeasurementGradSize);
        fill(store.commentFile(), 4096);
        store.setCountW(quint32(countW));
        store.setCountGrad(quint32(countGrad));
        store.setModified();
        if (!store.saveProject(path))
            std::abort();
    }

    static void fill(const QString &file, qint64 size)
    {
        if (!writeFile(file, QByteArray(size, 'r')))
            std::abort();
    }
};

void BM_OpenProject(benchmark::State &state)
{
    Project p(state.range(0));
    for (auto _ : state) {
        if (!p.store.openProject(p.path))
            state.SkipWithError("open failed");
    }
}

void BM_SaveProject(benchmark::State &state)
{
    Project p(state.range(0));
    for (auto _ : state) {
        if (!p.store.saveProject(p.path))
            state.SkipWithError("save failed");
    }
}

// Past ten steps every push also drops the oldest snapshot and renames the other nine.
void BM_PushUndo(benchmark::State &state)
{
    Project p(state.range(0));
    for (auto _ : state)
        p.store.history().pushUndo(QStringLiteral("u"), QStringLiteral("r"), QStringLiteral("uh"),
                                   QStringLiteral("rh"));
}

// The first undo after a change, the dearer kind: it saves the current state as "Redo00" and restores.
void BM_UndoStep(benchmark::State &state)
{
    Project p(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        p.store.history().pushUndo(QStringLiteral("u"), QStringLiteral("r"), QStringLiteral("uh"),
                                   QStringLiteral("rh"));
        state.ResumeTiming();
        p.store.history().undoStep();
    }
}

} // namespace

BENCHMARK(BM_OpenProject)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushUndo)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoStep)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);
