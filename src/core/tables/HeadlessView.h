#pragma once

#include "core/project/ProjectView.h"
#include "core/tables/GridModel.h"

class ProjectStore;
class TextCatalogue;

// The store's view with no window: the two tables live in models with the headings of the language
// at construction, messages come from the built-in language table, the open page and the selections
// are kept, the last status text is kept, and everything else a window would show is dropped. For
// the command-line front end, the benchmarks and the tests of the commands.
class HeadlessView : public ProjectView
{
public:
    // Its texts are in the interface language of `texts`; the headings in that of this moment.
    explicit HeadlessView(const TextCatalogue &texts);

    // The store whose working files the fills read; set before the store opens a project.
    void setStore(const ProjectStore *store) { m_store = store; }

    QString getLangMessage(const QString &key) override;
    QString applicationTitle() override;
    void newApplicationTitle() override {}
    void setStatusBarGeneral(const QString &text) override { status = text; }
    void storePendingComments() override {}
    void fillMemoComment() override {}
    void clearGrid(ProjectTable table) override;
    void fillMoistureTable() override;
    void fillCalibrationTable() override;
    void selectFirstRow(ProjectTable) override {}
    GridRect selection(ProjectTable table) override { return m_selection[int(table)]; }
    void setSelection(ProjectTable table, const GridRect &rect) override { m_selection[int(table)] = rect; }
    qint32 openPage() override { return m_page; }
    void setOpenPage(qint32 page) override { m_page = page; }
    void setUndoEnabled(bool) override {}
    void setRedoEnabled(bool) override {}

    GridModel &grid(ProjectTable table)
    {
        return table == ProjectTable::W ? m_moistureTable : m_calibrationTable;
    }

    GridModel m_moistureTable;
    GridModel m_calibrationTable;
    QString status;

private:
    const TextCatalogue &m_texts;
    const ProjectStore *m_store = nullptr;
    // No selection is -1 everywhere, as in the window.
    GridRect m_selection[2] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
    qint32 m_page = PageComment;
};
