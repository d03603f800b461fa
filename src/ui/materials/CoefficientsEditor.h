#pragma once

#include "ui/materials/MaterialEditorWindow.h"

#include <array>
#include <memory>

class MainWindow;
class MaterialGrid;
class MaterialsCoef;
class QLabel;
class QScrollArea;
class QTabWidget;

// The coefficient editor: four sensor-type pages of six group grids and the transfer buttons. Object
// name "frmMaterialsCoef"; controls keep the system's names (StringGridPlanarBulk, btnToFile, ...).
// The logic is MaterialsCoef's; this window shows its cells and hands it the user's typing.
// Modeless, deleted when it closes.
class CoefficientsEditor : public MaterialEditorWindow
{
    Q_OBJECT

public:
    explicit CoefficientsEditor(MainWindow &main);
    ~CoefficientsEditor() override;

    MaterialsCoef &editor() { return *m_editor; }
    // The grid of a sensor type's page (0-3) and a group (0-5).
    MaterialGrid *grid(int sensorType, int group) const { return m_grids[size_t(sensorType)][size_t(group)]; }

    QTabWidget *PageControl1;
    std::array<QWidget *, 4> TabSheets{};
    std::array<std::array<QLabel *, 6>, 4> Panels{};

private:
    void FormCreate();
    void FillCaptions();
    // The editor's cells into every grid, names and numbers included.
    void ShowCells() override;
    bool confirmClose() override;

    std::unique_ptr<MaterialsCoef> m_editor;
    std::array<std::array<MaterialGrid *, 6>, 4> m_grids{};
    std::array<QScrollArea *, 4> m_boxes{};
};
