/*
 * Shows the material coefficients on one tab per sensor type, with a grid for each material group.
 * MaterialsCoef supplies the texts and judges them: a grid passes typed text to it and takes back
 * the invalid mark. The editor numbers materials in one run across all groups, while each grid
 * counts its own rows from 0, so firstRecord converts between them. The buttons start the editor's
 * transfers with the meter and files, and showCells copies its texts into the grids.
 */
#include "ui/materials/CoefficientsEditor.h"

#include "core/commands/MaterialsCoef.h"
#include "core/lang/TextPair.h"
#include "core/materials/MaterialStore.h"
#include "core/materials/MeterModel.h"
#include "ui/materials/MaterialGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const TextPair CaptionText{"Редактирование коэффициентов материалов", "Editing of material coefficients"};

// These parts are joined into object names, such as StringGridPlanarWood. Their order must match
// SensorTypeNames and MaterialGroupNames, which are read with the same indexes for the visible
// captions.
const char *const SensorParts[] = {"BuiltIn", "Planar", "Volumetric", "Sonde"};
const char *const GroupParts[] = {"Wood", "Concrete", "Brick", "Bulk", "New", "NewProc"};
constexpr int CoefColumnWidth = 70;

// Adds up the sizes of the groups before this one; group 0 starts at 0. If the first two groups
// held 3 and 5 materials, group 2 would start at record 8.
int firstRecord(int group)
{
    int first = 0;
    for (int g = 0; g < group; ++g)
        first += MaterialCountInGroup[size_t(g)];
    return first;
}

} // namespace

CoefficientsEditor::CoefficientsEditor(MaterialEditorHost host)
    : MaterialEditorWindow(host, host.materials.coefEditor.WindowOpen, "frmMaterialsCoef", {483, 525},
                           "frmCoef")
{
    // The editor must exist before createContents at the end of the constructor, which reads its
    // texts.
    m_editor = std::make_unique<MaterialsCoef>(context());

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setGeometry(0, 5, 481, 436);
    for (int s = 0; s < SensorTypeCount; ++s) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet") + QLatin1String(SensorParts[s]));
        m_sensorPages[size_t(s)] = page;
        auto *box = new QScrollArea(page);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The content follows the width of the box, so only vertical scrolling is needed and the
        // name column can stretch.
        box->setWidgetResizable(true);
        box->verticalScrollBar()->setSingleStep(16);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(box);
        m_boxes[size_t(s)] = box;
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (int g = 0; g < MaterialGroupCount; ++g) {
            const QString part = QLatin1String(SensorParts[s]) + QLatin1String(GroupParts[g]);
            QLabel *panel = makePanel(QStringLiteral("Panel") + part, content);
            m_sensorPanels[size_t(s)][size_t(g)] = panel;
            auto *grid =
                new MaterialGrid(QStringLiteral("StringGrid") + part, MaterialCountInGroup[size_t(g)],
                                 {QString(), QString(), QStringLiteral("A0"), QStringLiteral("A1"),
                                  QStringLiteral("A2"), QStringLiteral("A3")},
                                 content);
            // Each grid's handler keeps its own copy of the group's start, so row 2 of a group
            // starting at 8 addresses record 10.
            const int first = firstRecord(g);
            connect(grid, &MaterialGrid::typed, this,
                    [this, s, first, grid](int row, int col, const QString &text) {
                        // Columns 0 and 1 hold the number and the name, so coefficients start at
                        // column 2: text typed in column 3 goes to coefficient 1, headed A1. The
                        // mark is read after setCell so that it reflects the new text.
                        if (col >= 2) {
                            m_editor->setCell(s, first + row, col - 2, text);
                            grid->markInvalid(row, col, m_editor->isInvalid(s, first + row, col - 2));
                        }
                        m_editor->typed(s);
                    });
            m_grids[size_t(s)][size_t(g)] = grid;
            column->addWidget(panel);
            column->addWidget(grid);
        }
        // Keeps the grids at the top when they are shorter than the box.
        column->addStretch();
        box->setWidget(content);
        m_pages->addTab(page, QString());
    }

    makeButtons({248, 470}, {376, 470});
    // Evaluated when the action runs, so it works on the tab open at that moment and not on the
    // one open during construction.
    const auto tab = [this] { return m_pages->currentIndex(); };
    connect(m_fromMeterButton, &QPushButton::clicked, this,
            [=, this] { run([=, this] { m_editor->loadFromMeter(tab()); }); });
    connect(m_toMeterButton, &QPushButton::clicked, this,
            [=, this] { run([=, this] { m_editor->writeToMeter(tab()); }); });
    connect(m_fromFileButton, &QPushButton::clicked, this,
            [=, this] { run([=, this] { m_editor->loadFromFile(tab()); }); });
    // Saving takes no tab, unlike the other four buttons.
    connect(m_toFileButton, &QPushButton::clicked, this, [this] { run([this] { m_editor->saveToFile(); }); });
    connect(m_defaultButton, &QPushButton::clicked, this,
            [=, this] { run([=, this] { m_editor->loadDefaults(tab()); }); });

    createContents();
}

// Defined here, where MaterialsCoef is a complete type, as the owning pointer needs it to delete
// the editor.
CoefficientsEditor::~CoefficientsEditor() = default;

void CoefficientsEditor::createContents()
{
    placeWindow();
    fillCaptions();
    showCells();
    // Clears the selection on every tab, so the window opens without a highlighted cell.
    for (const auto &page : m_grids)
        for (MaterialGrid *grid : page)
            grid->clearSelection();
}

// Can be called again for another language: each header item is replaced, and the table owns the
// new item and deletes the old one.
void CoefficientsEditor::fillCaptions()
{
    setWindowTitle(text(CaptionText));
    fillButtonCaptions();
    for (int s = 0; s < SensorTypeCount; ++s) {
        m_pages->setTabText(s, text(SensorTypeNames[size_t(s)]));
        for (int g = 0; g < MaterialGroupCount; ++g) {
            m_sensorPanels[size_t(s)][size_t(g)]->setText(text(MaterialGroupNames[size_t(g)]));
            MaterialGrid *grid = m_grids[size_t(s)][size_t(g)];
            grid->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("№")));
            grid->setHorizontalHeaderItem(1, new QTableWidgetItem(text(MaterialHeading)));
            // Two digits must fit whatever the font's size: 20 pixels, or more.
            grid->setColumnWidth(0,
                                 qMax(20, grid->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 8));
            // The name column takes what the scrolling box leaves beside its scroll bar.
            grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
            for (int c = 2; c < 6; ++c)
                grid->setColumnWidth(c, CoefColumnWidth);
        }
    }
}

// Rewrites every cell and its invalid mark from the editor's texts, so what the grids showed
// before is lost.
void CoefficientsEditor::showCells()
{
    for (int s = 0; s < SensorTypeCount; ++s) {
        const CoefPageTexts &page = m_editor->page(s);
        for (int g = 0; g < MaterialGroupCount; ++g) {
            MaterialGrid *grid = m_grids[size_t(s)][size_t(g)];
            const int first = firstRecord(g);
            // The visible number starts again at 1 in each group, while names and coefficients are
            // looked up by the running record number. In a group starting at 8, row 0 shows 1 and
            // reads record 8.
            for (int row = 0; row < MaterialCountInGroup[size_t(g)]; ++row) {
                grid->setText(row, 0, QString::number(row + 1), false, true);
                grid->setText(row, 1, m_editor->materialName(first + row), false);
                for (int c = 0; c < 4; ++c) {
                    grid->setText(row, c + 2, page[size_t(first + row)][size_t(c)], true, true);
                    grid->markInvalid(row, c + 2, m_editor->isInvalid(s, first + row, c));
                }
            }
        }
    }
}

bool CoefficientsEditor::confirmClose()
{
    // The editor decides, since it holds the edited texts.
    return m_editor->confirmClose();
}
