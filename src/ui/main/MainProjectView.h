/*
 * Declares the adapter through which the project store reads and changes the main window without
 * knowing its widgets. It stores nothing but references to the window, its pages and its actions.
 */
#pragma once

#include "core/project/ProjectView.h"

class MainActions;
class MainPages;
class MainWindow;

// What the project store sees of the main window.
class MainProjectView : public ProjectView
{
public:
    MainProjectView(MainWindow &form, MainPages &pages, MainActions &actions);

    QString getLangMessage(const QString &key) override;
    QString applicationTitle() override;
    void newApplicationTitle() override;
    void setStatusBarGeneral(const QString &text) override;

    void storePendingComments() override;
    void fillMemoComment() override;
    void clearGrid(ProjectTable table) override;
    void fillMoistureTable() override;
    void fillCalibrationTable() override;
    void selectFirstRow(ProjectTable table) override;

    // Rows count from 1 here and in setSelection; four times -1 means no selection.
    GridRect selection(ProjectTable table) override;
    void setSelection(ProjectTable table, const GridRect &rect) override;
    qint32 openPage() override;
    void setOpenPage(qint32 page) override;

    void setUndoEnabled(bool enabled) override;
    void setRedoEnabled(bool enabled) override;

private:
    // References that are not owned: all three objects must outlive this one.
    MainWindow &m_form;
    MainPages &m_pages;
    MainActions &m_actions;
};
