#pragma once

#include "ui/materials/MaterialEditorWindow.h"

#include <memory>

class MaterialGrid;
class MaterialsNames;
class QLabel;

// The names editor: the Russian and English names of the 20 "New" materials (m_newGrid) and the
// 20 "New + processing" materials (m_newProcessingGrid), with the transfer buttons. Object name
// "frmMaterialsNames"; the glossary in docs/architecture.md gives the system's names of its
// controls. The logic is MaterialsNames's.
// Modeless, deleted when it closes.
class NamesEditor : public MaterialEditorWindow
{
    Q_OBJECT

public:
    explicit NamesEditor(MaterialEditorHost host);
    ~NamesEditor() override;

    MaterialsNames &editor() { return *m_editor; }

    QLabel *m_newPanel, *m_newProcessingPanel;
    MaterialGrid *m_newGrid, *m_newProcessingGrid;

private:
    void createContents();
    void fillCaptions();
    // FillStrNum and the editor's cells into both grids.
    void showCells() override;
    bool confirmClose() override;

    std::unique_ptr<MaterialsNames> m_editor;
};
