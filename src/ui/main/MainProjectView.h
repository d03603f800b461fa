#pragma once

#include "core/project/ProjectView.h"

class MainWindow;

// What the project store sees of the main window.
class MainProjectView : public ProjectView
{
public:
    explicit MainProjectView(MainWindow &form);

    QString GetLangMessage(const QString &key) override;
    QString applicationTitle() override;
    void NewApplicationTitle() override;
    void SetStatusBarGeneral(const QString &text) override;

    void StorePendingComments() override;
    void FillMemoComment() override;
    void ClearGrid(ProjectTable table) override;
    void FillStringGridW() override;
    void FillStringGridGrad() override;
    void SelectFirstRow(ProjectTable table) override;

    GridRect selection(ProjectTable table) override;
    void setSelection(ProjectTable table, const GridRect &rect) override;
    qint32 openPage() override;
    void setOpenPage(qint32 page) override;

    void setUndoEnabled(bool enabled) override;
    void setRedoEnabled(bool enabled) override;

private:
    MainWindow &m_form;
};
