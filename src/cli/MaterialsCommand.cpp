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
#include "core/materials/MeterModel.h"

#include <QTimer>

#include <cstdio>

namespace {

enum class Action { Read, Write, Default };

struct MaterialsLine
{
    Action action = Action::Read;
    QString file;
    int waitSeconds = 30;
    quint8 sensorType = 0;
};

// The action, the file and the options; nothing when the command ends here, with `status` 0 after
// --help and 2 after a usage error (already said).
std::optional<MaterialsLine> parseLine(const char *command, const QStringList &args, bool withSensor,
                                       int &status)
{
    static const QStringList Actions{QStringLiteral("read"), QStringLiteral("write"),
                                     QStringLiteral("default")};
    static const QStringList Sensors{QStringLiteral("built-in"), QStringLiteral("planar"),
                                     QStringLiteral("volumetric"), QStringLiteral("sonde")};
    CommandLine line(command,
                     withSensor ? "read|write|default --sensor built-in|planar|volumetric|sonde FILE.bin "
                                  "[--lang ru|en] [--wait SECONDS] [--usb-library PATH | --virtual-meter]"
                                : "read|write|default FILE.txt [--lang ru|en] [--wait SECONDS] "
                                  "[--usb-library PATH | --virtual-meter]",
                     withSensor
                         ? "The coefficient table of one sensor type: read copies the meter's table into "
                           "the file, write sends the file to the meter, default writes the built-in "
                           "defaults into the file."
                         : "The names of the 40 user materials: read copies them from the meter into the "
                           "file, write sends the file to the meter, default writes the numbered default "
                           "names into the file.");
    line.addPositional("read|write|default", "What to do.");
    line.addPositional(withSensor ? "FILE.bin" : "FILE.txt", "The coefficients file or the names file.");
    if (withSensor)
        line.addValue("sensor", "built-in|planar|volumetric|sonde", "The sensor type whose table it is.");
    line.addLang();
    line.addMeterOptions();
    status = 2;
    if (const std::optional<int> done = line.parse(args)) {
        status = *done;
        return std::nullopt;
    }
    const QStringList given = line.positionals();
    if (given.isEmpty() || !Actions.contains(given.first())) {
        line.usageError(given.isEmpty()
                            ? QStringLiteral("read, write or default expected")
                            : QStringLiteral("read, write or default expected, not '%1'").arg(given.first()));
        return std::nullopt;
    }
    const std::optional<QString> file = line.file("no file", 1);
    if (!file)
        return std::nullopt;
    MaterialsLine result;
    result.action = Action(Actions.indexOf(given.first()));
    result.file = *file;
    if (withSensor && !line.isSet("sensor")) {
        line.usageError(QStringLiteral("--sensor expected"));
        return std::nullopt;
    }
    const std::optional<QString> sensor =
        withSensor ? line.choice("sensor", Sensors, QString()) : std::optional<QString>(QString());
    const std::optional<quint8> lang = sensor ? line.lang() : std::nullopt;
    const std::optional<int> waitSeconds = lang ? line.wait() : std::nullopt;
    if (!waitSeconds)
        return std::nullopt;
    setLangIndex(*lang);
    result.waitSeconds = *waitSeconds;
    result.sensorType = quint8(qMax<qsizetype>(Sensors.indexOf(*sensor), 0));
    return result;
}

// One request to the meter, looking for it for at most waitSeconds; says on standard error why it
// did not complete.
bool runRequest(DeviceRequest request, int waitSeconds)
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
    reportMeterFailure(device, result, waitSeconds);
    return false;
}

int refuse(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    return 1;
}

int saveTo(const QString &path, const QByteArray &bytes, MaterialFileWriteText failureText)
{
    const MaterialFileWrite result = writeMaterialFile(path, bytes);
    return result == MaterialFileWrite::Written ? 0 : refuse(failureText(result, path));
}

} // namespace

int runCoef(const QStringList &args)
{
    int status = 2;
    const std::optional<MaterialsLine> line = parseLine("coef", args, true, status);
    if (!line)
        return status;
    const quint8 sensorType = line->sensorType;
    switch (line->action) {
    case Action::Default:
        return saveTo(line->file, coefFileBytes(sensorType, defaultCoefTable(sensorType)), coefFileWriteText);
    case Action::Read:
        coefSensorType() = sensorType;
        if (!runRequest(DeviceRequest::MaterialsCoefRd, line->waitSeconds))
            return 1;
        return saveTo(line->file, coefFileBytes(sensorType, materialCoefTable()), coefFileWriteText);
    case Action::Write: {
        // The file's bytes go to the meter as they are, not through the editor's four digits.
        const CoefFileRead read = readCoefFile(line->file, sensorType);
        if (read.status != CoefFileRead::Read)
            return refuse(coefFileReadText(read));
        coefSensorType() = sensorType;
        materialCoefTable() = read.table;
        return runRequest(DeviceRequest::MaterialsCoefWr, line->waitSeconds) ? 0 : 1;
    }
    }
    return 2;
}

int runNames(const QStringList &args)
{
    int status = 2;
    const std::optional<MaterialsLine> line = parseLine("names", args, false, status);
    if (!line)
        return status;
    switch (line->action) {
    case Action::Default: return saveTo(line->file, namesFileBytes(defaultNameTexts()), namesFileWriteText);
    case Action::Read:
        if (!runRequest(DeviceRequest::MaterialsNamesRd, line->waitSeconds))
            return 1;
        return saveTo(line->file, namesFileBytes(namesTableToTexts(materialNamesTable())),
                      namesFileWriteText);
    case Action::Write: {
        const NamesFileRead read = readNamesFile(line->file);
        if (read.status != NamesFileRead::Read)
            return refuse(namesFileReadText(read));
        textsToNamesTable(read.texts, materialNamesTable());
        return runRequest(DeviceRequest::MaterialsNamesWr, line->waitSeconds) ? 0 : 1;
    }
    }
    return 2;
}
