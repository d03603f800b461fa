/*
 * Edits material coefficients as cell texts, one page for each sensor type, and moves them between
 * the form, the meter and files. Texts in m_pages become numbers only when a page is written or
 * saved, and a cell that does not parse stops that step. The tables shared with the device
 * requests hold one sensor type at a time, named by coefSensorType, so it is set before a transfer
 * or file load. Each page has its own flags, which decide whether it may be written or saved and
 * whether closing asks a question.
 */
#include "core/commands/MaterialsCoef.h"

#include "core/lang/TextPair.h"
#include "core/materials/CoefFile.h"
#include "core/materials/CoefText.h"
#include "core/materials/MaterialStore.h"
#include "core/materials/MeterModel.h"
#include "core/shell/Prompts.h"

#include <algorithm>

namespace {

const TextPair ReadBeginText{"Чтение коэффициентов материалов из прибора. ",
                             "Reading material coefficients from the instrument. "};
const TextPair ReadDoneText{"Коэффициенты материалов считаны из прибора",
                            "The coefficients of the materials are read from the instrument"};
const TextPair WriteBeginText{"Запись коэффициентов материалов в прибор. ",
                              "Recording of material coefficients in the instrument. "};
const TextPair WriteDoneText{"Коэффициенты материалов записаны в прибор",
                             "The coefficients of the materials stored in the instrument"};
const TextPair SensorSuffix{" датчик", " sensor"};
const TextPair InvalidFileText{"Файл содержит неверные данные.", "This file contains invalid data."};
const TextPair OtherSensorText{"Файл содержит данные для другого типа датчика (",
                               "This file contains the data for other sensor types ("};
const TextPair ReadFromFileText{"Коэффициенты материалов считаны из файла \"",
                                "The coefficients of the materials are read from the file \""};
const TextPair CannotCreateText{"Не могу создать файл \"", "Can't create file \""};
const TextPair WriteErrorText{"Ошибка записи файла\n\"", "File write error.\n\""};
const TextPair WrittenToFileText{"Коэффициенты материалов записаны в файл \"",
                                 "The coefficients of the materials are written in a file \""};
const TextPair DefaultsText{"Таблицы заполнены коэффициентами материалов по умолчанию (",
                            "The tables are filled with default coefficients of materials ("};
const TextPair CloseQuestion{"Имена были изменены. Записать изменения в прибор?",
                             "Names was changed. Save parameters to device?"};

const TextPair NotANumberText{"Не число: ", "Not a number: "};
const TextPair NotWrittenText{"В прибор ничего не записано. ", "Nothing was written to the device. "};
const TextPair NotSavedText{"Файл не записан. ", "No file was written. "};

QString coefFilter()
{
    return QStringLiteral("*.bin|*.bin|*.*|*.*");
}

// Where a record of the page's continuous numbering falls among the material groups.
struct GroupPlace
{
    quint8 group = 0;
    int index = 0; // within the group
};

GroupPlace placeOfRecord(int record)
{
    quint8 group = 0;
    // Takes off whole groups until the rest fits: if group 0 held 10 records, record 12 would
    // become index 2 of group 1. The last group is not checked for size, so a record number past
    // the end stays there with too large an index; callers must pass a valid record.
    while (group + 1 < MaterialGroupCount && record >= MaterialCountInGroup[group]) {
        record -= MaterialCountInGroup[group];
        ++group;
    }
    return {group, record};
}

} // namespace

// Empty for a successful read. Only the sensor mismatch needs more than a fixed text: it names the
// type found in the file and closes the bracket its text opened.
QString coefFileReadText(const CoefFileRead &read, quint8 lang)
{
    switch (read.status) {
    case CoefFileRead::Read: return {};
    case CoefFileRead::CannotOpen: return MaterialCannotOpen[lang];
    case CoefFileRead::ReadError: return MaterialReadError[lang];
    case CoefFileRead::InvalidData: return InvalidFileText[lang];
    case CoefFileRead::OtherSensorType:
        return OtherSensorText[lang] + sensorTypeName(read.fileSensorType, lang) + QLatin1Char(')');
    }
    return {};
}

QString coefFileWriteText(MaterialFileWrite result, const QString &path, quint8 lang)
{
    return materialFileWriteText(result, path, CannotCreateText, WriteErrorText, lang);
}

MaterialsCoef::MaterialsCoef(MaterialsEditorContext context)
    : MaterialsEditor(context)
{
    // The flags live in the shared materials object and not in this editor, so those of an earlier
    // editor are cleared here.
    m_context.materials.coefEditor.pages = {};
    materialNamesToForm();
}

TableFlags &MaterialsCoef::flags(quint8 sensorType)
{
    return m_context.materials.coefEditor.pages[sensorType];
}

void MaterialsCoef::typed(int tab)
{
    typedInto(flags(sensorOfTab(tab)));
}

QString MaterialsCoef::materialName(int record) const
{
    const GroupPlace place = placeOfRecord(record);
    // Groups below NewGroup have fixed names; the later ones take theirs from m_newNames, the
    // editor's copy of the names table, and may be empty.
    if (place.group < NewGroup)
        return builtInMaterialNames(place.group)[size_t(place.index)][language()];
    const NameCells &names =
        m_newNames[size_t(MaterialNamesTableData::entry(place.group, quint8(place.index)))];
    return language() == LangEnglish ? names.english : names.russian;
}

void MaterialsCoef::setCell(int tab, int record, int column, const QString &cellText)
{
    // The text is kept even when it is not a number, so the user can correct it. The status line
    // only warns; pageTable does the refusing.
    m_pages[sensorOfTab(tab)][size_t(record)][size_t(column)] = cellText;
    if (!textToCoef(cellText))
        status(text(NotANumberText) + cellName({record, column}));
}

bool MaterialsCoef::isInvalid(int tab, int record, int column) const
{
    const quint8 sensorType = sensorOfTab(tab);
    const QString &cellText = m_pages[sensorType][size_t(record)][size_t(column)];
    // An empty cell on a page that was never loaded means no data yet, so it is not marked as an
    // error. Once the page is loaded, an empty cell has to pass textToCoef like the others.
    if (cellText.isEmpty() && m_context.materials.coefEditor.pages[sensorType].NotLoaded)
        return false;
    return !textToCoef(cellText);
}

QString MaterialsCoef::cellName(CoefCell cell) const
{
    const GroupPlace place = placeOfRecord(cell.record);
    const QString name = materialName(cell.record);
    const QString where =
        text(MaterialGroupNames[place.group]) + QStringLiteral(", ") + QString::number(place.index + 1);
    // The position counts from 1, the coefficient from 0. Index 2, column 0 gives "Name (Group,
    // 3), A0", or "Group, 3, A0" when the material has no name.
    return (name.isEmpty() ? where : name + QStringLiteral(" (") + where + QLatin1Char(')')) +
           QStringLiteral(", A") + QString::number(cell.column);
}

// The gate between typed text and numbers: one bad cell refuses the whole page, and the status
// line gives the refusal followed by the first such cell.
std::optional<MaterialCoefTableData> MaterialsCoef::pageTable(quint8 sensorType, const TextPair &refusal)
{
    if (const std::optional<CoefCell> invalid = firstInvalidCoefCell(m_pages[sensorType])) {
        status(text(refusal) + text(NotANumberText) + cellName(*invalid));
        return std::nullopt;
    }
    return textsToCoefTable(m_pages[sensorType]);
}

void MaterialsCoef::materialNamesToForm()
{
    // Must be called again whenever the names table changes, since materialName reads this copy.
    m_newNames = namesTableToTexts(tables().names);
}

QString MaterialsCoef::sensorText(quint8 sensorType) const
{
    return sensorTypeName(sensorType, language()) + text(SensorSuffix);
}

// Common start of a read and a write. The names are fetched first so that the form shows those of
// the connected meter; if that request fails, the caller must stop before touching coefficients.
bool MaterialsCoef::beginTransfer(quint8 sensorType, const TextPair &beginText)
{
    tables().coefSensorType = sensorType;
    status(text(beginText) + sensorText(sensorType));
    if (!request(DeviceRequest::MaterialsNamesRd))
        return false;
    materialNamesToForm();
    return true;
}

void MaterialsCoef::loadFromMeter(int tab)
{
    if (!canLoadFromMeter())
        return;
    // Kept here: the sensor type may be changed by another button while the request waits.
    const quint8 sensorType = sensorOfTab(tab);
    // The short circuit matters: coefficients are requested only after the names have arrived. On
    // either failure the page and its flags stay as they were.
    if (!beginTransfer(sensorType, ReadBeginText) || !request(DeviceRequest::MaterialsCoefRd))
        return;
    m_pages[sensorType] = coefTableToTexts(tables().coefs);
    loadedFromMeter(flags(sensorType), text(ReadDoneText));
}

void MaterialsCoef::writeToMeter(int tab)
{
    const quint8 sensorType = sensorOfTab(tab);
    if (!canWriteToMeter(flags(sensorType)))
        return;
    // Converted before any request, so an invalid cell stops the write without contacting the
    // meter. The copy also fixes what is sent: cells edited while the names are being read do not
    // get into it.
    const std::optional<MaterialCoefTableData> table = pageTable(sensorType, NotWrittenText);
    if (!table || !beginTransfer(sensorType, WriteBeginText))
        return;
    // Set again because another button may have changed the shared sensor type during the names
    // request. Type and coefficients must agree when the write request starts.
    tables().coefSensorType = sensorType;
    tables().coefs = *table;
    if (!request(DeviceRequest::MaterialsCoefWr))
        return;
    // Reached only after a successful request; after a failure the page keeps its flags, which
    // confirmClose relies on.
    wroteToMeter(flags(sensorType));
    status(text(WriteDoneText));
}

bool MaterialsCoef::readFile(const QString &path)
{
    // loadFromFile sets this type before the dialog opens; the file must hold data for the same
    // one.
    const quint8 sensorType = tables().coefSensorType;
    const CoefFileRead read = readCoefFile(path, sensorType);
    switch (read.status) {
    // The only false result, leaving openFile to deal with a file that cannot be opened. The other
    // failures have already shown their own box and return true.
    case CoefFileRead::CannotOpen: return false;
    case CoefFileRead::ReadError:
    case CoefFileRead::InvalidData:
        m_context.prompts.ask(
            materialBox(text(MaterialReadError), coefFileReadText(read, language()), Prompts::Icon::Warning));
        break;
    case CoefFileRead::OtherSensorType:
        m_context.prompts.ask(
            materialBox(m_context.caption(), coefFileReadText(read, language()), Prompts::Icon::Warning));
        break;
    case CoefFileRead::Read:
        // The shared table and the page change only here, so a rejected file leaves both
        // untouched.
        tables().coefs = read.table;
        m_pages[sensorType] = coefTableToTexts(read.table);
        loadedFile(flags(sensorType), ReadFromFileText, path, false);
        break;
    }
    return true;
}

void MaterialsCoef::loadFromFile(int tab)
{
    if (!canLoadFile())
        return;
    // Must precede openFile, whose callback takes the sensor type from here and not from the tab.
    tables().coefSensorType = sensorOfTab(tab);
    const Prompts::Button gaveUp = openFile(coefFilter(), coefFileName(tables().coefSensorType),
                                            [this](const QString &path) { return readFile(path); });
    // The extra box appears only when the user gave up with Ignore; other answers end quietly.
    if (gaveUp == Prompts::Button::Ignore)
        m_context.prompts.ask(
            materialBox(text(MaterialReadError), text(MaterialReadError), Prompts::Icon::Warning));
}

void MaterialsCoef::saveToFile()
{
    // The sensor type of the last load or default, which need not be the page in front.
    const quint8 sensorType = tables().coefSensorType;
    if (!canSaveFile(flags(sensorType)))
        return;
    const std::optional<MaterialCoefTableData> table = pageTable(sensorType, NotSavedText);
    if (!table)
        return;
    // The shared table takes the edited values before the file bytes are made from it.
    tables().coefs = *table;
    saveFile(coefFilter(), coefFileName(sensorType), QStringLiteral(".bin"),
             coefFileBytes(sensorType, tables().coefs), coefFileWriteText, WrittenToFileText);
}

void MaterialsCoef::loadDefaults(int tab)
{
    if (!canLoadFile())
        return;
    const quint8 sensorType = sensorOfTab(tab);
    // Makes this the type that saveToFile will use. The default texts go to the page alone;
    // tables().coefs is filled later, when the page is saved or written.
    tables().coefSensorType = sensorType;
    m_pages[sensorType] = defaultCoefTexts(sensorType);
    loadedDefaults(flags(sensorType), text(DefaultsText) + sensorText(sensorType) + QLatin1Char(')'));
}

bool MaterialsCoef::confirmClose()
{
    const auto &pages = m_context.materials.coefEditor.pages;
    // Looks at the pages of all sensor types, so a change on a page that is not in front still
    // raises the question.
    const bool modified =
        std::any_of(pages.begin(), pages.end(), [](const TableFlags &page) { return page.Modified; });
    return askOnClose(modified, CloseQuestion, [&] {
        // A page that stays modified was not written: the meter is gone or busy, the rest would fail alike.
        for (quint8 sensorType = 0; sensorType < SensorTypeCount; ++sensorType) {
            if (!flags(sensorType).Modified)
                continue;
            writeToMeter(sensorType);
            if (flags(sensorType).Modified)
                return;
        }
    });
}
