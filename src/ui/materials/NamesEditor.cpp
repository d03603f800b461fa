/*
 * Shows one list of name entries as two grids side by side and keeps it in step with the
 * MaterialsNames object that holds the texts. Typing goes from a grid to the editor and the text
 * the editor kept comes back into the cell; a button's operation runs through run(), after which
 * showCells() refills both grids. Entries below NewMaterialsPerGroup belong to the left grid and
 * the rest to the right, so an entry is the grid's first entry plus the row. The constructor
 * creates editor, grids and buttons before createContents(), which uses them all.
 */
#include "ui/materials/NamesEditor.h"

#include "core/commands/MaterialsNames.h"
#include "core/lang/TextPair.h"
#include "core/materials/MaterialStore.h"
#include "core/materials/MeterModel.h"
#include "ui/materials/MaterialGrid.h"
#include "ui/materials/NameCellDelegate.h"

#include <QLabel>
#include <QPushButton>

namespace {

const TextPair CaptionText{"Редактирование названий материалов", "Editing Material Names"};
const TextPair Panel1Text{"Новые", "New"};
const TextPair Panel2Text{"Новые + обработка", "New + treatment"};
const TextPair RussianHeading{"По-русски", "Russian"};
const TextPair EnglishHeading{"По-английски", "English"};

constexpr int NumberColumnWidth = 64;

} // namespace

NamesEditor::NamesEditor(MaterialEditorHost host)
    : MaterialEditorWindow(host, host.materials.namesEditor.WindowOpen, "frmMaterialsNames", {580, 520},
                           "frmNames")
{
    // Built in the body because context() reads m_host, which the base constructor has to set
    // first.
    m_editor = std::make_unique<MaterialsNames>(context());

    m_newPanel = makePanel(QStringLiteral("Panel1"), this);
    m_newPanel->setGeometry(32, 8, 209, 25);
    m_newProcessingPanel = makePanel(QStringLiteral("Panel2"), this);
    m_newProcessingPanel->setGeometry(328, 8, 209, 25);
    const auto grid = [this](const char *name, int x, int firstEntry) {
        auto *g = new MaterialGrid(QLatin1String(name), NewMaterialsPerGroup,
                                   {QString(), QString(), QString()}, this);
        // The grid fixed its own height in its constructor, 404 pixels for 20 rows, so the 403
        // here gives way to it; x and width apply as given.
        g->setGeometry(x, 40, 281, 403);
        // One delegate serves both name columns. A view does not own its delegates, so the grid as
        // parent is what deletes it.
        auto *names = new NameCellDelegate(g);
        g->setItemDelegateForColumn(1, names);
        g->setItemDelegateForColumn(2, names);
        connect(names, &NameCellDelegate::nameTooLong, this, [this] { m_editor->sayNameLimit(); });
        connect(g, &MaterialGrid::typed, this, [this, g, firstEntry](int row, int col, const QString &text) {
            if (col >= 1) {
                m_editor->setCell(firstEntry + row, col, text);
                // The cell shows what the editor kept, which may differ from what was typed.
                // setText() does not emit `typed`, so this does not call itself again.
                const NameCells &kept = m_editor->texts()[size_t(firstEntry + row)];
                g->setText(row, col, col == 1 ? kept.russian : kept.english, true);
            }
            m_editor->typed();
        });
        return g;
    };
    m_newGrid = grid("StringGrid1", 0, 0);
    m_newProcessingGrid = grid("StringGrid2", 296, NewMaterialsPerGroup);

    makeButtons({312, 472}, {480, 472});
    connect(m_fromMeterButton, &QPushButton::clicked, this,
            [this] { run([this] { m_editor->loadFromMeter(); }); });
    connect(m_toMeterButton, &QPushButton::clicked, this,
            [this] { run([this] { m_editor->writeToMeter(); }); });
    connect(m_fromFileButton, &QPushButton::clicked, this,
            [this] { run([this] { m_editor->loadFromFile(); }); });
    connect(m_toFileButton, &QPushButton::clicked, this, [this] { run([this] { m_editor->saveToFile(); }); });
    connect(m_defaultButton, &QPushButton::clicked, this,
            [this] { run([this] { m_editor->loadDefaults(); }); });

    createContents();
}

// Defined here, where MaterialsNames is a complete type; unique_ptr needs that to delete it, and
// the header only declares the class.
NamesEditor::~NamesEditor() = default;

void NamesEditor::createContents()
{
    placeWindow();
    fillCaptions();
    showCells();
    m_newGrid->clearSelection();
    m_newProcessingGrid->clearSelection();
}

void NamesEditor::fillCaptions()
{
    setWindowTitle(text(CaptionText));
    m_newPanel->setText(text(Panel1Text));
    m_newProcessingPanel->setText(text(Panel2Text));
    fillButtonCaptions();
    const int clientWidth = m_newGrid->width() - 2 * m_newGrid->frameWidth();
    // The columns together stay 3 pixels short of the inside width. With a one-pixel frame that
    // width is 279, so each name column gets (279 - 64 - 3) / 2 = 106. An odd pixel goes to the
    // last column. Both grids are equally wide, so one calculation does for both.
    const int russianWidth = (clientWidth - NumberColumnWidth - 3) / 2;
    for (MaterialGrid *grid : {m_newGrid, m_newProcessingGrid}) {
        grid->setHorizontalHeaderLabels({QStringLiteral("№"), text(RussianHeading), text(EnglishHeading)});
        grid->setColumnWidth(0, NumberColumnWidth);
        grid->setColumnWidth(1, russianWidth);
        grid->setColumnWidth(2, clientWidth - NumberColumnWidth - russianWidth - 3);
    }
}

void NamesEditor::showCells()
{
    const NamesGridTexts &texts = m_editor->texts();
    for (int e = 0; e < NamesEntryCount; ++e) {
        // With 20 materials in a group, entry 25 goes to the right grid at row 5 and is numbered
        // 6: the numbers start again in each grid.
        MaterialGrid *grid = e < NewMaterialsPerGroup ? m_newGrid : m_newProcessingGrid;
        const int row = e % NewMaterialsPerGroup;
        grid->setText(row, 0, QString::number(row + 1), false, true);
        grid->setText(row, 1, texts[size_t(e)].russian, true);
        grid->setText(row, 2, texts[size_t(e)].english, true);
    }
}

bool NamesEditor::confirmClose()
{
    return m_editor->confirmClose();
}
