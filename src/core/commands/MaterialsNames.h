#pragma once

#include "core/commands/MaterialsEditor.h"
#include "core/materials/MaterialFileWrite.h"
#include "core/materials/MaterialGrids.h"
#include "core/materials/NamesFile.h"

class TextCatalogue;

// The names editor's logic (TfrmMaterialsNames): the name cells of the 40 user materials, the
// transfers to and from the meter and the file, the numbered defaults and the editor flags. The
// window shows the cells and reports typing; it refreshes its grids after each operation.
class MaterialsNames : public MaterialsEditor
{
public:
    // The window's start: nothing loaded, nothing modified, every cell empty.
    explicit MaterialsNames(MaterialsEditorContext context);

    // Entries 0-19 are the rows of the first grid (group "New"), 20-39 those of the second.
    const NamesGridTexts &texts() const { return m_texts; }
    // A cell as typed: column 1 Russian, 2 English. A name longer than the meter keeps is cut to
    // NameLength here, saying so, rather than at the write without a word.
    void setCell(int entry, int column, const QString &text);
    // The limit of a name on the status line, when a cell refused a character past it.
    void sayNameLimit();
    // StringGridKeyPress: a typed character counts as a change once the names are loaded.
    void typed();

    void loadFromMeter();
    void writeToMeter();
    void loadFromFile();
    void saveToFile();
    void loadDefaults();
    // FormClose: asks about unsaved changes (Yes writes them); false keeps the window open.
    bool confirmClose();

private:
    TableFlags &flags();
    // Reads the file into the cells, or refuses it and leaves them; false when it cannot be opened.
    bool readFile(const QString &path);

    NamesGridTexts m_texts;
};

// Why the names file at `path` was refused, as the editor's box says it; empty for a file that was read.
QString namesFileReadText(const NamesFileRead &read, const QString &path, quint8 lang);
// Why the names file was not written; empty when it was.
QString namesFileWriteText(MaterialFileWrite result, const QString &path, quint8 lang);
