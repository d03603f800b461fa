#pragma once

#include "core/project/ProjectView.h"
#include "core/tables/GridModel.h"

class ProjectStore;

// The store's view with no window: the two tables live in models, messages come from the built-in
// language table, and everything else a window would show is dropped. For the command-line front
// end and the benchmarks.
class HeadlessView : public ProjectView
{
public:
    // The headings are those of the interface language at this moment.
    HeadlessView();

    // The store whose working files the fills read; set before the store opens a project.
    void setStore(const ProjectStore *store) { m_store = store; }

    QString GetLangMessage(const QString &key) override;
    QString applicationTitle() override;
    void NewApplicationTitle() override {}
    void SetStatusBarGeneral(const QString &) override {}
    void StorePendingComments() override {}
    void FillMemoComment() override {}
    void ClearGrid(ProjectTable table) override;
    void FillStringGridW() override;
    void FillStringGridGrad() override;
    void SelectFirstRow(ProjectTable) override {}
    GridRect selection(ProjectTable) override { return {}; }
    void setSelection(ProjectTable, const GridRect &) override {}
    qint32 openPage() override { return PageComment; }
    void setOpenPage(qint32) override {}
    void setUndoEnabled(bool) override {}
    void setRedoEnabled(bool) override {}

    GridModel StringGridW;
    GridModel StringGridGrad;

private:
    const ProjectStore *m_store = nullptr;
};
