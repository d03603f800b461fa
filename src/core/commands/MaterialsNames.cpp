/*
 * Moves the material names between the editor's cells, the shared names table, the meter and a
 * text file. The cells in m_texts are what the user edits; the table in the material store is what
 * the device requests work on, so a load from the meter copies table to cells and a write copies
 * cells to table first. Each operation begins with a test inherited from MaterialsEditor and
 * returns silently when it is refused. The flags change only after a transfer has succeeded, so a
 * failed one leaves the closing question as it was.
 */
#include "core/commands/MaterialsNames.h"

#include "core/lang/TextPair.h"
#include "core/materials/MaterialStore.h"
#include "core/materials/NamesFile.h"
#include "core/shell/Prompts.h"
#include "core/text/Cp1251.h"

namespace {

const TextPair ReadBeginText{"Чтение названий материалов из прибора",
                             "Reading material names from the device"};
const TextPair ReadDoneText{"Названия материалов считаны из прибора",
                            "The names of materials are read from the device"};
const TextPair InvalidLineText{"Файл содержит неверные данные. Строка №",
                               "The file contains invalid data. Line №"};
// The markers are filled in order: %1 the path, %2 the line number, %3 the number of names
// expected. Both languages must keep the same three.
const TextPair EndedEarlyText{
    "Файл \"%1\" кончается на строке %2, а в нём должны быть названия всех %3 материалов.",
    "The file \"%1\" ends at line %2, before the names of all %3 materials."};
const TextPair NameTooLongText{
    "Файл \"%1\", строка %2: название длиннее %3 знаков, которые хранит прибор.",
    "The file \"%1\", line %2: a name is longer than the %3 characters that the device keeps."};
const TextPair NameLimitText{"Прибор хранит названия не длиннее %1 знаков",
                             "The device keeps names of at most %1 characters"};
const TextPair ReadFromFileText{"Названия материалов считаны из файла \"",
                                "The material names are read from file \""};
const TextPair WrittenToFileText{"Названия материалов записаны в файл \"",
                                 "The material names are written in file \""};
const TextPair CannotCreateText{"Не могу создать файл \"", "Could not create file \""};
const TextPair WriteErrorText{"Ошибка записи файла\n\"", "Error writing file\n\""};
const TextPair DefaultsText{"Таблицы заполнены названиями материалов по умолчанию",
                            "Tables are filled with material names by default"};
const TextPair CloseQuestion{"Имена были изменены. Записать изменения в прибор?",
                             "The names have been changed. Record changes to the device?"};

QString namesFilter()
{
    return QStringLiteral("*.txt|*.txt|*.*|*.*");
}
QString namesFileName()
{
    return QStringLiteral("Materials.txt");
}

} // namespace

QString namesFileReadText(const NamesFileRead &read, const QString &path, quint8 lang)
{
    switch (read.status) {
    case NamesFileRead::Read: return {};
    case NamesFileRead::CannotOpen: return MaterialCannotOpen[lang];
    case NamesFileRead::InvalidLine:
        return InvalidLineText[lang] + QString::number(read.lineNumber) + QStringLiteral("\n\n") +
               cp1251::decode(read.line);
    case NamesFileRead::EndedEarly:
        return EndedEarlyText[lang].arg(path).arg(read.lineNumber).arg(NamesEntryCount);
    case NamesFileRead::NameTooLong:
        return NameTooLongText[lang].arg(path).arg(read.lineNumber).arg(NameLength) + QStringLiteral("\n\n") +
               cp1251::decode(read.line).trimmed();
    }
    return {};
}

QString namesFileWriteText(MaterialFileWrite result, const QString &path, quint8 lang)
{
    return materialFileWriteText(result, path, CannotCreateText, WriteErrorText, lang);
}

MaterialsNames::MaterialsNames(MaterialsEditorContext context)
    : MaterialsEditor(context)
{
    // The flags lie in the material store and not in this object, so they are reset here;
    // otherwise a new editor would start with whatever the store still held.
    flags() = {};
}

TableFlags &MaterialsNames::flags()
{
    return m_context.materials.namesEditor.table;
}

void MaterialsNames::typed()
{
    typedInto(flags());
}

// Column 1 goes to the Russian name, any other column to the English one. `entry` is used as an
// index without a check, so the caller must keep it within 0-39. The change is not flagged here:
// Modified is set by typed(), which the window has to call as well.
void MaterialsNames::setCell(int entry, int column, const QString &text)
{
    NameCells &cells = m_texts[size_t(entry)];
    (column == 1 ? cells.russian : cells.english) = text.left(NameLength);
    if (text.size() > NameLength)
        sayNameLimit();
}

void MaterialsNames::sayNameLimit()
{
    status(text(NameLimitText).arg(NameLength));
}

void MaterialsNames::loadFromMeter()
{
    if (!canLoadFromMeter())
        return;
    status(text(ReadBeginText));
    if (!request(DeviceRequest::MaterialsNamesRd))
        return;
    // Reached only when the request completed; a failed read leaves the cells with what the user
    // had.
    m_texts = namesTableToTexts(tables().names);
    loadedFromMeter(flags(), text(ReadDoneText));
}

void MaterialsNames::writeToMeter()
{
    if (!canWriteToMeter(flags()))
        return;
    // The table must be filled before the request, which works on the table and not on the cells.
    // If the request fails, Modified stays set and the edits are still asked about on closing.
    textsToNamesTable(m_texts, tables().names);
    if (!request(DeviceRequest::MaterialsNamesWr))
        return;
    wroteToMeter(flags());
}

bool MaterialsNames::readFile(const QString &path)
{
    // The file is read into a local result first, so the cells are replaced only by a complete set
    // of names. False is kept for a file that cannot be opened, which makes openFile offer another
    // try; a file with bad content has had its own box here and returns true, which ends the loop.
    const NamesFileRead read = readNamesFile(path);
    switch (read.status) {
    case NamesFileRead::CannotOpen: return false;
    case NamesFileRead::InvalidLine:
    case NamesFileRead::EndedEarly:
    case NamesFileRead::NameTooLong:
        // Cells, table and flags stay: part of a file over loaded names would blank the rest when sent.
        m_context.prompts.ask(materialBox(m_context.caption(), namesFileReadText(read, path, language()),
                                          Prompts::Icon::Warning));
        break;
    case NamesFileRead::Read:
        m_texts = read.texts;
        textsToNamesTable(m_texts, tables().names);
        loadedFile(flags(), ReadFromFileText, path, true);
        break;
    }
    return true;
}

void MaterialsNames::loadFromFile()
{
    if (canLoadFile())
        openFile(namesFilter(), namesFileName(), [this](const QString &path) { return readFile(path); });
}

void MaterialsNames::saveToFile()
{
    if (!canSaveFile(flags()))
        return;
    textsToNamesTable(m_texts, tables().names);
    // The file's bytes are made from the cells themselves, not from the table filled above.
    saveFile(namesFilter(), namesFileName(), QStringLiteral(".txt"), namesFileBytes(m_texts),
             namesFileWriteText, WrittenToFileText);
}

void MaterialsNames::loadDefaults()
{
    if (!canLoadFile())
        return;
    // Only the cells get the defaults; the table follows when they are written to the meter or
    // saved to a file.
    m_texts = defaultNameTexts();
    loadedDefaults(flags(), text(DefaultsText));
}

bool MaterialsNames::confirmClose()
{
    return askOnClose(flags().Modified, CloseQuestion, [&] { writeToMeter(); });
}
