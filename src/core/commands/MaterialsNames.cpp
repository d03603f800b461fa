#include "core/commands/MaterialsNames.h"

#include "core/app/Prompts.h"
#include "core/commands/MaterialFileDialogs.h"
#include "core/device/USBState.h"
#include "core/lang/TextPair.h"
#include "core/materials/EditorFlags.h"
#include "core/materials/NamesFile.h"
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

QString NamesFileReadText(const NamesFileRead &read)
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

QString NamesFileWriteText(MaterialFileWrite result, const QString &path)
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
    NamesFlags().NotLoaded = true;
    NamesFlags().Modified = false;
}

void MaterialsNames::setCell(int entry, int column, const QString &text)
{
    NameCells &cells = m_texts[size_t(entry)];
    (column == 1 ? cells.russian : cells.english) = text;
}

void MaterialsNames::typed()
{
    if (!NamesFlags().NotLoaded)
        NamesFlags().Modified = true;
}

void MaterialsNames::btnFromDeviceClick()
{
    if (USBState() != StateIdle)
        return;
    m_context.status(ReadBeginText.text());
    // A request that fails has said why on the status line; grids, table and flags stay.
    if (m_context.request(DeviceRequest::MaterialsNamesRd) != RequestResult::Completed)
        return;
    m_texts = NamesTableToTexts(MaterialNamesTable());
    NamesFlags().Modified = false;
    m_context.status(ReadDoneText.text());
    NamesFlags().NotLoaded = false;
}

void MaterialsNames::btnToDeviceClick()
{
    if (NamesFlags().NotLoaded || USBState() != StateIdle)
        return;
    TextsToNamesTable(m_texts, MaterialNamesTable());
    if (m_context.request(DeviceRequest::MaterialsNamesWr) != RequestResult::Completed)
        return;
    NamesFlags().Modified = false;
}

void MaterialsNames::btnFromFileClick()
{
    if (!MaterialTablesFree())
        return;
    const Prompts::FileChoice choice =
        MaterialFileChoice(OpenTitle.text(), NamesFilter, MaterialFilesFolder(m_context), NamesFileName);
    for (;;) {
        const std::optional<QString> path = ChooseMaterialFileToOpen(m_context, choice);
        if (!path)
            return;
        const NamesFileRead read = ReadNamesFile(*path);
        switch (read.status) {
        case NamesFileRead::CannotOpen:
            if (m_context.prompts.ask(
                    MaterialBox(ReadErrorCaption.text(), CannotOpenText.text(), Prompts::Icon::Warning,
                                {Prompts::Button::Abort, Prompts::Button::Retry, Prompts::Button::Ignore},
                                Prompts::Button::Retry)) == Prompts::Button::Retry)
                continue;
            return;
        case NamesFileRead::InvalidLine:
            // The grids keep the rows read before the bad line; the table and the flags stay.
            m_texts = read.texts;
            m_context.prompts.ask(
                MaterialBox(m_context.caption(), NamesFileReadText(read), Prompts::Icon::Warning));
            return;
        case NamesFileRead::Read:
            m_texts = read.texts;
            TextsToNamesTable(m_texts, MaterialNamesTable());
            m_context.status(ReadFromFileText.text() + QuotedFileName(*path));
            NamesFlags().Modified = true;
            NamesFlags().NotLoaded = false;
            return;
        }
    }
}

void MaterialsNames::btnToFileClick()
{
    if (NamesFlags().NotLoaded || !MaterialTablesFree())
        return;
    TextsToNamesTable(m_texts, MaterialNamesTable());
    const Prompts::FileChoice choice =
        MaterialFileChoice(SaveTitle.text(), NamesFilter, MaterialFilesFolder(m_context), NamesFileName);
    const std::optional<QString> written = SaveMaterialFile(m_context, choice, QStringLiteral(".txt"),
                                                            NamesFileBytes(m_texts), NamesFileWriteText);
    if (written)
        m_context.status(WrittenToFileText.text() + QuotedFileName(*written));
}

void MaterialsNames::btnDefaultClick()
{
    if (!MaterialTablesFree())
        return;
    m_texts = DefaultNameTexts();
    NamesFlags().NotLoaded = false;
    NamesFlags().Modified = true;
    m_context.status(DefaultsText.text());
}

bool MaterialsNames::FormCloseQuery()
{
    if (!NamesFlags().Modified)
        return true;
    return AskToWriteOnClose(m_context, CloseQuestion, [&] { btnToDeviceClick(); });
}
