#pragma once

#include "ui/materials/MaterialEditorWindow.h"

#include <array>
#include <memory>

class MaterialGrid;
class MaterialsCoef;
class QLabel;
class QScrollArea;
class QTabWidget;

// The coefficient editor: four sensor-type pages of six group grids and the transfer buttons. Object
// name "frmMaterialsCoef"; the glossary in docs/architecture.md gives the system's names of its controls.
// The logic is MaterialsCoef's; this window shows its cells and hands it the user's typing.
// Modeless, deleted when it closes.
class CoefficientsEditor : public MaterialEditorWindow
{
    Q_OBJECT

public:
    explicit CoefficientsEditor(MaterialEditorHost host);
    ~CoefficientsEditor() override;

    MaterialsCoef &editor() { return *m_editor; }
    // The grid of a sensor type's page (0-3) and a group (0-5).
    MaterialGrid *grid(int sensorType, int group) const { return m_grids[size_t(sensorType)][size_t(group)]; }

    QTabWidget *m_pages;
    std::array<QWidget *, 4> m_sensorPages{};
    std::array<std::array<QLabel *, 6>, 4> m_sensorPanels{};

private:
    void createContents();
    void fillCaptions();
    // The editor's cells into every grid, names and numbers included.
    void showCells() override;
    bool confirmClose() override;

    std::unique_ptr<MaterialsCoef> m_editor;
    std::array<std::array<MaterialGrid *, 6>, 4> m_grids{};
    std::array<QScrollArea *, 4> m_boxes{};
};
