#include "MaterialsCommand.h"

#include "CommandLine.h"
#include "MeterSession.h"

#include "core/commands/MaterialFileDialogs.h"
#include "core/commands/MaterialsCoef.h"
#include "core/commands/MaterialsNames.h"
#include "core/device/DeviceLink.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/lang/LangIndex.h"
#include "core/materials/DefaultCoefTables.h"
#include "core/materials/Gaugemodel.h"

#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

enum class Action { Read, Write, Default };

struct MaterialsLine
{
    Action action = Action::Read;
    QString file;
    int waitSeconds = 30;
    quint8 sensorType = 0;
};

const char *const CoefUsage =
    "hygo-cli coef read|write|default --sensor built-in|planar|volumetric|sonde FILE.bin";
const char *const NamesUsage = "hygo-cli names read|write|default FILE.txt";

int usage(const char *command, const char *problem)
{
    const bool coef = std::strcmp(command, "coef") == 0;
    std::fprintf(stderr,
                 "hygo-cli %s: %s\nUsage: %s [--lang ru|en] [--wait SECONDS] [--usb-library PATH | "
                 "--virtual-meter]\n",
                 command, problem, coef ? CoefUsage : NamesUsage);
    return 2;
}

// The action, the file and the options; nothing after a usage error (already reported).
std::optional<MaterialsLine> Parse(const char *command, const QStringList &args, bool withSensor)
{
    static const QStringList Actions{QStringLiteral("read"), QStringLiteral("write"),
                                     QStringLiteral("default")};
    static const QStringList Sensors{QStringLiteral("built-in"), QStringLiteral("planar"),
                                     QStringLiteral("volumetric"), QStringLiteral("sonde")};
    if (args.isEmpty() || !Actions.contains(args.first())) {
        usage(command, "read, write or default expected");
        return std::nullopt;
    }
    QStringList options{QStringLiteral("--lang"), QStringLiteral("--wait")};
    if (withSensor)
        options << QStringLiteral("--sensor");
    const char *problem = nullptr;
    const std::optional<CommandLine> line = ParseCommandLine(args.mid(1), options, problem);
    if (!line) {
        usage(command, std::strcmp(problem, "no project file") == 0 ? "no file" : problem);
        return std::nullopt;
    }
    MaterialsLine result;
    result.action = Action(Actions.indexOf(args.first()));
    result.file = line->project;
    const std::optional<quint8> lang = ParseLang(line->value(QStringLiteral("--lang"), QStringLiteral("en")));
    bool number = false;
    result.waitSeconds = line->value(QStringLiteral("--wait"), QStringLiteral("30")).toInt(&number);
    const qsizetype sensor = Sensors.indexOf(line->value(QStringLiteral("--sensor"), QString()));
    if (!lang || !number || result.waitSeconds < 0 || result.waitSeconds > 24 * 3600 ||
        (withSensor && sensor < 0)) {
        usage(command, withSensor && sensor < 0 ? "--sensor expected" : "bad option value");
        return std::nullopt;
    }
    SetLangIndex(*lang);
    result.sensorType = quint8(qMax<qsizetype>(sensor, 0));
    return result;
}

// One request to the meter, looking for it for at most waitSeconds; says on standard error why it
// did not complete.
bool Request(DeviceRequest request, int waitSeconds)
{
    TerminalDeviceView device;
    RequestResult result;
    {
        MeterSession meter(device, waitSeconds);
        result = meter.link().request(request, meter.giveUp());
    }
    device.progressHide();
    if (result == RequestResult::Completed)
        return true;
    ReportMeterFailure(device, result, waitSeconds);
    return false;
}

int Refused(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    return 1;
}

int Save(const QString &path, const QByteArray &bytes, MaterialFileWriteText failureText)
{
    const MaterialFileWrite result = WriteMaterialFile(path, bytes);
    return result == MaterialFileWrite::Written ? 0 : Refused(failureText(result, path));
}

} // namespace

int RunCoef(const QStringList &args)
{
    const std::optional<MaterialsLine> line = Parse("coef", args, true);
    if (!line)
        return 2;
    const quint8 sensorType = line->sensorType;
    switch (line->action) {
    case Action::Default:
        return Save(line->file, CoefFileBytes(sensorType, DefaultCoefTable(sensorType)), CoefFileWriteText);
    case Action::Read:
        CoefSensorType() = sensorType;
        if (!Request(DeviceRequest::MaterialsCoefRd, line->waitSeconds))
            return 1;
        return Save(line->file, CoefFileBytes(sensorType, MaterialCoefTable()), CoefFileWriteText);
    case Action::Write: {
        // The file's bytes go to the meter as they are, not through the editor's four digits.
        const CoefFileRead read = ReadCoefFile(line->file, sensorType);
        if (read.status != CoefFileRead::Read)
            return Refused(CoefFileReadText(read));
        CoefSensorType() = sensorType;
        MaterialCoefTable() = read.table;
        return Request(DeviceRequest::MaterialsCoefWr, line->waitSeconds) ? 0 : 1;
    }
    }
    return 2;
}

int RunNames(const QStringList &args)
{
    const std::optional<MaterialsLine> line = Parse("names", args, false);
    if (!line)
        return 2;
    switch (line->action) {
    case Action::Default: return Save(line->file, NamesFileBytes(DefaultNameTexts()), NamesFileWriteText);
    case Action::Read:
        if (!Request(DeviceRequest::MaterialsNamesRd, line->waitSeconds))
            return 1;
        return Save(line->file, NamesFileBytes(NamesTableToTexts(MaterialNamesTable())), NamesFileWriteText);
    case Action::Write: {
        const NamesFileRead read = ReadNamesFile(line->file);
        if (read.status != NamesFileRead::Read)
            return Refused(NamesFileReadText(read));
        TextsToNamesTable(read.texts, MaterialNamesTable());
        return Request(DeviceRequest::MaterialsNamesWr, line->waitSeconds) ? 0 : 1;
    }
    }
    return 2;
}
