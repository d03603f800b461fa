#pragma once

#include "ui/materials/MaterialEditorWindow.h"

#include <memory>

class MainWindow;
class MaterialGrid;
class MaterialsNames;
class QLabel;

// The names editor: the Russian and English names of the 20 "New" materials (StringGrid1) and the
// 20 "New + processing" materials (StringGrid2), with the transfer buttons. Object name
// "frmMaterialsNames"; controls keep the system's names. The logic is MaterialsNames's.
// Modeless, deleted when it closes.
class NamesEditor : public MaterialEditorWindow
{
    Q_OBJECT

public:
    explicit NamesEditor(MainWindow &main);
    ~NamesEditor() override;

    MaterialsNames &editor() { return *m_editor; }

    QLabel *Panel1, *Panel2;
    MaterialGrid *StringGrid1, *StringGrid2;

private:
    void FormCreate();
    void FillCaptions();
    // FillStrNum and the editor's cells into both grids.
    void ShowCells() override;
    bool confirmClose() override;

    std::unique_ptr<MaterialsNames> m_editor;
};
