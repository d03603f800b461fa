#pragma once

#include "core/commands/MaterialsEditor.h"
#include "core/materials/CoefFile.h"
#include "core/materials/MaterialFileWrite.h"
#include "core/materials/MaterialGrids.h"

#include <array>

class TextCatalogue;

// The coefficient editor's logic (TfrmMaterialsCoef): four pages of coefficient cells, one per
// sensor type (tab index = sensor type), the transfers to and from the meter and the file, the
// defaults and the editor flags. The window shows the cells and reports typing; it refreshes its
// grids after each operation.
class MaterialsCoef : public MaterialsEditor
{
public:
    // The window's start: nothing loaded, nothing modified, the user materials' names from the table.
    explicit MaterialsCoef(MaterialsEditorContext context);

    const CoefPageTexts &page(int tab) const { return m_pages[size_t(sensorOfTab(tab))]; }
    // Column 1 of every row: the material's name in the interface language.
    QString materialName(int record) const;
    // A cell as typed; column 0..3 is A0..A3. A cell that holds no number is named on the status line.
    void setCell(int tab, int record, int column, const QString &cellText);
    // A cell to mark: it holds no number, and nothing goes out of its page until it does. The empty
    // cells of a page never loaded are no fault.
    bool isInvalid(int tab, int record, int column) const;
    // StringKeyPress: a typed character counts as a change of the page once it is loaded.
    void typed(int tab);

    void loadFromMeter(int tab);
    void writeToMeter(int tab);
    void loadFromFile(int tab);
    // The page of the sensor type last loaded, written or defaulted, which need not be in front.
    void saveToFile();
    void loadDefaults(int tab);
    // FormClose: asks about unsaved changes of any page; Yes writes each changed page, false keeps
    // the window open.
    bool confirmClose();

    static quint8 sensorOfTab(int tab) { return tab >= 1 && tab <= 3 ? quint8(tab) : 0; }

private:
    TableFlags &flags(quint8 sensorType);
    // How both transfers begin: the sensor type for the requests, the text, and the user materials'
    // names fresh from the meter; false when they did not come.
    bool beginTransfer(quint8 sensorType, const TextPair &beginText);
    void materialNamesToForm();
    QString sensorText(quint8 sensorType) const;
    // "Birch (Wood, 1), A0": the cell as the status line names it.
    QString cellName(CoefCell cell) const;
    // The page's cells as the meter's table; nothing while a cell holds no number, which the status
    // line then names after `refusal`.
    std::optional<MaterialCoefTableData> pageTable(quint8 sensorType, const TextPair &refusal);
    // Reads the file into the page of the sensor type asked for; false when it cannot be opened.
    bool readFile(const QString &path);

    std::array<CoefPageTexts, 4> m_pages;
    NamesGridTexts m_newNames;
};

// Why a coefficients file was refused, as the editor's box says it; empty for a file that was read.
QString coefFileReadText(const CoefFileRead &read, quint8 lang);
// Why the coefficients file was not written; empty when it was.
QString coefFileWriteText(MaterialFileWrite result, const QString &path, quint8 lang);
