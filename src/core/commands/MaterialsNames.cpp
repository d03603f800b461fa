#include "core/commands/MaterialsNames.h"

#include "core/commands/MaterialFileDialogs.h"
#include "core/device/USBState.h"
#include "core/lang/TextPair.h"
#include "core/materials/EditorFlags.h"
#include "core/materials/NamesFile.h"
#include "core/shell/Prompts.h"
#include "core/text/Cp1251.h"

namespace {

const TextPair ReadBeginText{"Чтение названий материалов из прибора",
                             "Reading material names from the device"};
const TextPair ReadDoneText{"Названия материалов считаны из прибора",
                            "The names of materials are read from the device"};
const TextPair OpenTitle{"Открыть файл...", "Open file..."};
const TextPair CannotOpenText{"Не могу открыть файл.", "I can not open the file."};
const TextPair ReadErrorCaption{"Ошибка чтения файла", "Error reading file"};
const TextPair InvalidLineText{"Файл содержит неверные данные. Строка №",
                               "The file contains invalid data. Line №"};
const TextPair ReadFromFileText{"Названия материалов считаны из файла \"",
                                "The material names are read from file \""};
const TextPair SaveTitle{"Сохранить как...", "Save as..."};
const TextPair WrittenToFileText{"Названия материалов записаны в файл \"",
                                 "The material names are written in file \""};
const TextPair CannotCreateText{"Не могу создать файл \"", "Could not create file \""};
const TextPair WriteErrorText{"Ошибка записи файла\n\"", "Error writing file\n\""};
const TextPair DefaultsText{"Таблицы заполнены названиями материалов по умолчанию",
                            "Tables are filled with material names by default"};
const TextPair CloseQuestion{"Имена были изменены. Записать изменения в прибор?",
                             "The names have been changed. Record changes to the device?"};

const QString NamesFilter = QStringLiteral("*.txt|*.txt|*.*|*.*");
const QString NamesFileName = QStringLiteral("Materials.txt");

} // namespace

QString namesFileReadText(const NamesFileRead &read)
{
    switch (read.status) {
    case NamesFileRead::Read: return {};
    case NamesFileRead::CannotOpen: return CannotOpenText.text();
    case NamesFileRead::InvalidLine:
        return InvalidLineText.text() + QString::number(read.lineNumber) + QStringLiteral("\n\n") +
               cp1251::decode(read.line);
    }
    return {};
}

QString namesFileWriteText(MaterialFileWrite result, const QString &path)
{
    switch (result) {
    case MaterialFileWrite::Written: return {};
    case MaterialFileWrite::CannotCreate: return CannotCreateText.text() + path + QLatin1Char('"');
    case MaterialFileWrite::WriteError: return WriteErrorText.text() + path + QLatin1Char('"');
    }
    return {};
}

MaterialsNames::MaterialsNames(MaterialsEditorContext context)
    : m_context(std::move(context))
{
    namesFlags().NotLoaded = true;
    namesFlags().Modified = false;
}

void MaterialsNames::setCell(int entry, int column, const QString &text)
{
    NameCells &cells = m_texts[size_t(entry)];
    (column == 1 ? cells.russian : cells.english) = text;
}

void MaterialsNames::typed()
{
    if (!namesFlags().NotLoaded)
        namesFlags().Modified = true;
}

void MaterialsNames::loadFromMeter()
{
    if (usbState() != StateIdle)
        return;
    m_context.status(ReadBeginText.text());
    // A request that fails has said why on the status line; grids, table and flags stay.
    if (m_context.request(DeviceRequest::MaterialsNamesRd) != RequestResult::Completed)
        return;
    m_texts = namesTableToTexts(materialNamesTable());
    namesFlags().Modified = false;
    m_context.status(ReadDoneText.text());
    namesFlags().NotLoaded = false;
}

void MaterialsNames::writeToMeter()
{
    if (namesFlags().NotLoaded || usbState() != StateIdle)
        return;
    textsToNamesTable(m_texts, materialNamesTable());
    if (m_context.request(DeviceRequest::MaterialsNamesWr) != RequestResult::Completed)
        return;
    namesFlags().Modified = false;
}

void MaterialsNames::loadFromFile()
{
    if (!materialTablesFree())
        return;
    const Prompts::FileChoice choice =
        materialFileChoice(OpenTitle.text(), NamesFilter, materialFilesFolder(m_context), NamesFileName);
    for (;;) {
        const std::optional<QString> path = chooseMaterialFileToOpen(m_context, choice);
        if (!path)
            return;
        const NamesFileRead read = readNamesFile(*path);
        switch (read.status) {
        case NamesFileRead::CannotOpen:
            if (m_context.prompts.ask(
                    materialBox(ReadErrorCaption.text(), CannotOpenText.text(), Prompts::Icon::Warning,
                                {Prompts::Button::Abort, Prompts::Button::Retry, Prompts::Button::Ignore},
                                Prompts::Button::Retry)) == Prompts::Button::Retry)
                continue;
            return;
        case NamesFileRead::InvalidLine:
            // The grids keep the rows read before the bad line; the table and the flags stay.
            m_texts = read.texts;
            m_context.prompts.ask(
                materialBox(m_context.caption(), namesFileReadText(read), Prompts::Icon::Warning));
            return;
        case NamesFileRead::Read:
            m_texts = read.texts;
            textsToNamesTable(m_texts, materialNamesTable());
            m_context.status(ReadFromFileText.text() + quotedFileName(*path));
            namesFlags().Modified = true;
            namesFlags().NotLoaded = false;
            return;
        }
    }
}

void MaterialsNames::saveToFile()
{
    if (namesFlags().NotLoaded || !materialTablesFree())
        return;
    textsToNamesTable(m_texts, materialNamesTable());
    const Prompts::FileChoice choice =
        materialFileChoice(SaveTitle.text(), NamesFilter, materialFilesFolder(m_context), NamesFileName);
    const std::optional<QString> written = saveMaterialFile(m_context, choice, QStringLiteral(".txt"),
                                                            namesFileBytes(m_texts), namesFileWriteText);
    if (written)
        m_context.status(WrittenToFileText.text() + quotedFileName(*written));
}

void MaterialsNames::loadDefaults()
{
    if (!materialTablesFree())
        return;
    m_texts = defaultNameTexts();
    namesFlags().NotLoaded = false;
    namesFlags().Modified = true;
    m_context.status(DefaultsText.text());
}

bool MaterialsNames::confirmClose()
{
    if (!namesFlags().Modified)
        return true;
    return askToWriteOnClose(m_context, CloseQuestion, [&] { writeToMeter(); });
}
