#include "core/commands/MaterialsCoef.h"

#include "core/app/Prompts.h"
#include "core/commands/MaterialFileDialogs.h"
#include "core/device/USBState.h"
#include "core/lang/TextPair.h"
#include "core/materials/CoefFile.h"
#include "core/materials/EditorFlags.h"
#include "core/materials/Gaugemodel.h"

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

bool WorkerIdle()
{
    return USBState() == StateIdle;
}

} // namespace

QString CoefFileReadText(const CoefFileRead &read)
{
    switch (read.status) {
    case CoefFileRead::Read: return {};
    case CoefFileRead::CannotOpen: return CannotOpenText.text();
    case CoefFileRead::ReadError: return ReadErrorText.text();
    case CoefFileRead::InvalidData: return InvalidFileText.text();
    case CoefFileRead::OtherSensorType:
        return OtherSensorText.text() + SensorTypeName(read.fileSensorType) + QLatin1Char(')');
    }
    return {};
}

QString CoefFileWriteText(MaterialFileWrite result, const QString &path)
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
    CoefFlags().NotLoaded = true;
    CoefFlags().Modified = false;
    MaterialNamesToForm();
}

QString MaterialsCoef::materialName(int record) const
{
    int first = 0;
    for (quint8 group = 0; group < MaterialGroupCount; ++group) {
        const int count = MaterialCountInGroup[group];
        if (record < first + count) {
            if (group < NewGroup)
                return BuiltInMaterialNames(group)[size_t(record - first)].text();
            const NameCells &names = m_newNames[size_t(record - first + (group == NewGroup ? 0 : 20))];
            return LangIndex() == LangEnglish ? names.english : names.russian;
        }
        first += count;
    }
    return {};
}

void MaterialsCoef::setCell(int tab, int record, int column, const QString &text)
{
    m_pages[SensorOfTab(tab)][size_t(record)][size_t(column)] = text;
}

void MaterialsCoef::typed()
{
    if (!CoefFlags().NotLoaded)
        CoefFlags().Modified = true;
}

void MaterialsCoef::MaterialNamesToForm()
{
    m_newNames = NamesTableToTexts(MaterialNamesTable());
}

QString MaterialsCoef::sensorText(quint8 sensorType) const
{
    return SensorTypeName(sensorType) + SensorSuffix.text();
}

void MaterialsCoef::btnFromDeviceClick(int tab)
{
    if (!WorkerIdle())
        return;
    // Kept here: the sensor type may be changed by another button while the request waits.
    const quint8 sensorType = SensorOfTab(tab);
    CoefSensorType() = sensorType;
    m_context.status(ReadBeginText.text() + sensorText(sensorType));
    // A request that fails has said why on the status line; grids, table and flags stay.
    if (m_context.request(DeviceRequest::MaterialsNamesRd) != RequestResult::Completed)
        return;
    MaterialNamesToForm();
    if (m_context.request(DeviceRequest::MaterialsCoefRd) != RequestResult::Completed)
        return;
    m_pages[sensorType] = CoefTableToTexts(MaterialCoefTable());
    CoefFlags().Modified = false;
    m_context.status(ReadDoneText.text());
    CoefFlags().NotLoaded = false;
}

void MaterialsCoef::btnToDeviceClick(int tab)
{
    if (CoefFlags().NotLoaded || !WorkerIdle())
        return;
    const quint8 sensorType = SensorOfTab(tab);
    CoefSensorType() = sensorType;
    m_context.status(WriteBeginText.text() + sensorText(sensorType));
    if (m_context.request(DeviceRequest::MaterialsNamesRd) != RequestResult::Completed)
        return;
    MaterialNamesToForm();
    CoefSensorType() = sensorType;
    MaterialCoefTable() = TextsToCoefTable(m_pages[sensorType]);
    if (m_context.request(DeviceRequest::MaterialsCoefWr) != RequestResult::Completed)
        return;
    CoefFlags().Modified = false;
    m_context.status(WriteDoneText.text());
}

void MaterialsCoef::btnFromFileClick(int tab)
{
    if (!MaterialTablesFree())
        return;
    const QString folder = MaterialFilesFolder(m_context);
    CoefSensorType() = SensorOfTab(tab);
    const Prompts::FileChoice choice =
        MaterialFileChoice(OpenTitle.text(), CoefFilter, folder, CoefFileName(CoefSensorType()));
    const Prompts::Message readError =
        MaterialBox(ReadErrorText.text(), ReadErrorText.text(), Prompts::Icon::Warning);
    for (;;) {
        const std::optional<QString> path = ChooseMaterialFileToOpen(m_context, choice);
        if (!path)
            return;
        const CoefFileRead read = ReadCoefFile(*path, CoefSensorType());
        switch (read.status) {
        case CoefFileRead::CannotOpen:
            switch (m_context.prompts.ask(
                MaterialBox(ReadErrorText.text(), CannotOpenText.text(), Prompts::Icon::Warning,
                            {Prompts::Button::Abort, Prompts::Button::Retry, Prompts::Button::Ignore},
                            Prompts::Button::Retry))) {
            case Prompts::Button::Retry: continue;
            case Prompts::Button::Ignore: m_context.prompts.ask(readError); return;
            default: return;
            }
        case CoefFileRead::ReadError:
        case CoefFileRead::InvalidData:
            m_context.prompts.ask(
                MaterialBox(ReadErrorText.text(), CoefFileReadText(read), Prompts::Icon::Warning));
            return;
        case CoefFileRead::OtherSensorType:
            m_context.prompts.ask(
                MaterialBox(m_context.caption(), CoefFileReadText(read), Prompts::Icon::Warning));
            return;
        case CoefFileRead::Read:
            MaterialCoefTable() = read.table;
            m_pages[CoefSensorType()] = CoefTableToTexts(read.table);
            CoefFlags().NotLoaded = false;
            m_context.status(ReadFromFileText.text() + QuotedFileName(*path));
            return;
        }
    }
}

void MaterialsCoef::btnToFileClick()
{
    if (CoefFlags().NotLoaded || !MaterialTablesFree())
        return;
    // The sensor type of the last load or default, which need not be the page in front.
    const quint8 sensorType = CoefSensorType();
    MaterialCoefTable() = TextsToCoefTable(m_pages[sensorType]);
    const Prompts::FileChoice choice = MaterialFileChoice(
        SaveTitle.text(), CoefFilter, MaterialFilesFolder(m_context), CoefFileName(sensorType));
    const std::optional<QString> written =
        SaveMaterialFile(m_context, choice, QStringLiteral(".bin"),
                         CoefFileBytes(sensorType, MaterialCoefTable()), CoefFileWriteText);
    if (written)
        m_context.status(WrittenToFileText.text() + QuotedFileName(*written));
}

void MaterialsCoef::btnDefaultClick(int tab)
{
    if (!MaterialTablesFree())
        return;
    CoefSensorType() = SensorOfTab(tab);
    m_pages[CoefSensorType()] = DefaultCoefTexts(CoefSensorType());
    CoefFlags().NotLoaded = false;
    CoefFlags().Modified = true;
    m_context.status(DefaultsText.text() + sensorText(CoefSensorType()) + QLatin1Char(')'));
}

bool MaterialsCoef::FormCloseQuery(int tab)
{
    if (!CoefFlags().Modified)
        return true;
    return AskToWriteOnClose(m_context, CloseQuestion, [&] { btnToDeviceClick(tab); });
}
