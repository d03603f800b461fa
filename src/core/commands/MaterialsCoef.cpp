#include "core/commands/MaterialsCoef.h"

#include "core/commands/MaterialFileDialogs.h"
#include "core/device/USBState.h"
#include "core/lang/TextPair.h"
#include "core/materials/CoefFile.h"
#include "core/materials/EditorFlags.h"
#include "core/materials/MeterModel.h"
#include "core/shell/Prompts.h"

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
const TextPair OpenTitle{"Открыть файл...", "Open file..."};
const TextPair CannotOpenText{"Не могу открыть файл.", "I can not open the file."};
const TextPair ReadErrorText{"Ошибка чтения файла", "Error reading file"};
const TextPair InvalidFileText{"Файл содержит неверные данные.", "This file contains invalid data."};
const TextPair OtherSensorText{"Файл содержит данные для другого типа датчика (",
                               "This file contains the data for other sensor types ("};
const TextPair ReadFromFileText{"Коэффициенты материалов считаны из файла \"",
                                "The coefficients of the materials are read from the file \""};
const TextPair SaveTitle{"Сохранить как...", "Save as..."};
const TextPair CannotCreateText{"Не могу создать файл \"", "Can't create file \""};
const TextPair WriteErrorText{"Ошибка записи файла\n\"", "File write error.\n\""};
const TextPair WrittenToFileText{"Коэффициенты материалов записаны в файл \"",
                                 "The coefficients of the materials are written in a file \""};
const TextPair DefaultsText{"Таблицы заполнены коэффициентами материалов по умолчанию (",
                            "The tables are filled with default coefficients of materials ("};
const TextPair CloseQuestion{"Имена были изменены. Записать изменения в прибор?",
                             "Names was changed. Save parameters to device?"};

const QString CoefFilter = QStringLiteral("*.bin|*.bin|*.*|*.*");

bool workerIdle()
{
    return usbState() == StateIdle;
}

} // namespace

QString coefFileReadText(const CoefFileRead &read)
{
    switch (read.status) {
    case CoefFileRead::Read: return {};
    case CoefFileRead::CannotOpen: return CannotOpenText.text();
    case CoefFileRead::ReadError: return ReadErrorText.text();
    case CoefFileRead::InvalidData: return InvalidFileText.text();
    case CoefFileRead::OtherSensorType:
        return OtherSensorText.text() + sensorTypeName(read.fileSensorType) + QLatin1Char(')');
    }
    return {};
}

QString coefFileWriteText(MaterialFileWrite result, const QString &path)
{
    switch (result) {
    case MaterialFileWrite::Written: return {};
    case MaterialFileWrite::CannotCreate: return CannotCreateText.text() + path + QLatin1Char('"');
    case MaterialFileWrite::WriteError: return WriteErrorText.text() + path + QLatin1Char('"');
    }
    return {};
}

MaterialsCoef::MaterialsCoef(MaterialsEditorContext context)
    : m_context(std::move(context))
{
    coefFlags().NotLoaded = true;
    coefFlags().Modified = false;
    materialNamesToForm();
}

QString MaterialsCoef::materialName(int record) const
{
    int first = 0;
    for (quint8 group = 0; group < MaterialGroupCount; ++group) {
        const int count = MaterialCountInGroup[group];
        if (record < first + count) {
            if (group < NewGroup)
                return builtInMaterialNames(group)[size_t(record - first)].text();
            const NameCells &names = m_newNames[size_t(record - first + (group == NewGroup ? 0 : 20))];
            return langIndex() == LangEnglish ? names.english : names.russian;
        }
        first += count;
    }
    return {};
}

void MaterialsCoef::setCell(int tab, int record, int column, const QString &text)
{
    m_pages[sensorOfTab(tab)][size_t(record)][size_t(column)] = text;
}

void MaterialsCoef::typed()
{
    if (!coefFlags().NotLoaded)
        coefFlags().Modified = true;
}

void MaterialsCoef::materialNamesToForm()
{
    m_newNames = namesTableToTexts(materialNamesTable());
}

QString MaterialsCoef::sensorText(quint8 sensorType) const
{
    return sensorTypeName(sensorType) + SensorSuffix.text();
}

void MaterialsCoef::loadFromMeter(int tab)
{
    if (!workerIdle())
        return;
    // Kept here: the sensor type may be changed by another button while the request waits.
    const quint8 sensorType = sensorOfTab(tab);
    coefSensorType() = sensorType;
    m_context.status(ReadBeginText.text() + sensorText(sensorType));
    // A request that fails has said why on the status line; grids, table and flags stay.
    if (m_context.request(DeviceRequest::MaterialsNamesRd) != RequestResult::Completed)
        return;
    materialNamesToForm();
    if (m_context.request(DeviceRequest::MaterialsCoefRd) != RequestResult::Completed)
        return;
    m_pages[sensorType] = coefTableToTexts(materialCoefTable());
    coefFlags().Modified = false;
    m_context.status(ReadDoneText.text());
    coefFlags().NotLoaded = false;
}

void MaterialsCoef::writeToMeter(int tab)
{
    if (coefFlags().NotLoaded || !workerIdle())
        return;
    const quint8 sensorType = sensorOfTab(tab);
    coefSensorType() = sensorType;
    m_context.status(WriteBeginText.text() + sensorText(sensorType));
    if (m_context.request(DeviceRequest::MaterialsNamesRd) != RequestResult::Completed)
        return;
    materialNamesToForm();
    coefSensorType() = sensorType;
    materialCoefTable() = textsToCoefTable(m_pages[sensorType]);
    if (m_context.request(DeviceRequest::MaterialsCoefWr) != RequestResult::Completed)
        return;
    coefFlags().Modified = false;
    m_context.status(WriteDoneText.text());
}

void MaterialsCoef::loadFromFile(int tab)
{
    if (!materialTablesFree())
        return;
    const QString folder = materialFilesFolder(m_context);
    coefSensorType() = sensorOfTab(tab);
    const Prompts::FileChoice choice =
        materialFileChoice(OpenTitle.text(), CoefFilter, folder, coefFileName(coefSensorType()));
    const Prompts::Message readError =
        materialBox(ReadErrorText.text(), ReadErrorText.text(), Prompts::Icon::Warning);
    for (;;) {
        const std::optional<QString> path = chooseMaterialFileToOpen(m_context, choice);
        if (!path)
            return;
        const CoefFileRead read = readCoefFile(*path, coefSensorType());
        switch (read.status) {
        case CoefFileRead::CannotOpen:
            switch (m_context.prompts.ask(
                materialBox(ReadErrorText.text(), CannotOpenText.text(), Prompts::Icon::Warning,
                            {Prompts::Button::Abort, Prompts::Button::Retry, Prompts::Button::Ignore},
                            Prompts::Button::Retry))) {
            case Prompts::Button::Retry: continue;
            case Prompts::Button::Ignore: m_context.prompts.ask(readError); return;
            default: return;
            }
        case CoefFileRead::ReadError:
        case CoefFileRead::InvalidData:
            m_context.prompts.ask(
                materialBox(ReadErrorText.text(), coefFileReadText(read), Prompts::Icon::Warning));
            return;
        case CoefFileRead::OtherSensorType:
            m_context.prompts.ask(
                materialBox(m_context.caption(), coefFileReadText(read), Prompts::Icon::Warning));
            return;
        case CoefFileRead::Read:
            materialCoefTable() = read.table;
            m_pages[coefSensorType()] = coefTableToTexts(read.table);
            coefFlags().NotLoaded = false;
            m_context.status(ReadFromFileText.text() + quotedFileName(*path));
            return;
        }
    }
}

void MaterialsCoef::saveToFile()
{
    if (coefFlags().NotLoaded || !materialTablesFree())
        return;
    // The sensor type of the last load or default, which need not be the page in front.
    const quint8 sensorType = coefSensorType();
    materialCoefTable() = textsToCoefTable(m_pages[sensorType]);
    const Prompts::FileChoice choice = materialFileChoice(
        SaveTitle.text(), CoefFilter, materialFilesFolder(m_context), coefFileName(sensorType));
    const std::optional<QString> written =
        saveMaterialFile(m_context, choice, QStringLiteral(".bin"),
                         coefFileBytes(sensorType, materialCoefTable()), coefFileWriteText);
    if (written)
        m_context.status(WrittenToFileText.text() + quotedFileName(*written));
}

void MaterialsCoef::loadDefaults(int tab)
{
    if (!materialTablesFree())
        return;
    coefSensorType() = sensorOfTab(tab);
    m_pages[coefSensorType()] = defaultCoefTexts(coefSensorType());
    coefFlags().NotLoaded = false;
    coefFlags().Modified = true;
    m_context.status(DefaultsText.text() + sensorText(coefSensorType()) + QLatin1Char(')'));
}

bool MaterialsCoef::confirmClose(int tab)
{
    if (!coefFlags().Modified)
        return true;
    return askToWriteOnClose(m_context, CloseQuestion, [&] { writeToMeter(tab); });
}
