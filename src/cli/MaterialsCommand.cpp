/*
 * Moves the meter's coefficient and name tables between the meter and a file, or writes the
 * built-in defaults to the file without a meter. Each command parses its line first and returns 2
 * when that fails; any later failure gives 1. A read writes the file only after the request
 * completed, and a write starts a meter session only after the file was read without error. The
 * tables travel both ways through runRequest in one MaterialTables.
 */
#include "MaterialsCommand.h"

#include "CliTexts.h"
#include "CommandArguments.h"
#include "MeterSession.h"

#include "core/app/ProgramEnvironment.h"
#include "core/commands/MaterialFileDialogs.h"
#include "core/commands/MaterialsCoef.h"
#include "core/commands/MaterialsNames.h"
#include "core/device/DeviceLink.h"
#include "core/materials/DefaultCoefTables.h"
#include "core/materials/MeterModel.h"

#include <QTimer>

#include <cstdio>

namespace {

// In the order of the words in parseLine, which casts a word's index to this type: "write" is at
// index 1 and gives Write. A change in one place needs the same change in the other.
enum class Action { Read, Write, Default };

struct MaterialsLine
{
    Action action = Action::Read;
    QString file;
    int waitSeconds = 30;
    quint8 sensorType = 0;
};

// The action, the file and the options; nothing after a usage error, already said.
std::optional<MaterialsLine> parseLine(CommandLine &line)
{
    // Whether this command takes --sensor at all; where it does, the option is required further
    // down.
    const bool withSensor = line.has("sensor");
    static const QStringList Actions{QStringLiteral("read"), QStringLiteral("write"),
                                     QStringLiteral("default")};
    const QStringList given = line.positionals();
    if (given.isEmpty() || !Actions.contains(given.first())) {
        line.usageError(given.isEmpty() ? line.usageText(CliTexts::ActionExpected)
                                        : line.usageText(CliTexts::ActionExpectedNot).arg(given.first()));
        return std::nullopt;
    }
    // Index 1, because the action word is the positional at 0.
    const std::optional<QString> file = line.file(CliTexts::NoFile, 1);
    if (!file)
        return std::nullopt;
    MaterialsLine result;
    result.action = Action(Actions.indexOf(given.first()));
    result.file = *file;
    if (withSensor && !line.isSet("sensor")) {
        line.usageError(line.usageText(CliTexts::SensorExpected));
        return std::nullopt;
    }
    // A command without --sensor gets an empty but present string, so that only a refused choice
    // leaves this without a value and ends the checks.
    const std::optional<QString> sensor =
        withSensor ? line.choice("sensor", QString()) : std::optional<QString>(QString());
    const std::optional<int> waitSeconds = sensor ? parseMeterArguments(line) : std::nullopt;
    if (!waitSeconds)
        return std::nullopt;
    result.waitSeconds = *waitSeconds;
    // The sensor type is the position of the chosen word among the allowed values: the third gives
    // 2. When the word is not in the list indexOf gives -1, which qMax raises to 0.
    result.sensorType = quint8(qMax<qsizetype>(line.allowedValues("sensor").indexOf(*sensor), 0));
    return result;
}

// One request to the meter, looking for it for at most waitSeconds, with `tables` handed over and
// back; says on standard error why it did not complete.
bool runRequest(const ProgramEnvironment &environment, DeviceRequest request, int waitSeconds,
                MaterialTables &tables)
{
    // Outside the block below, because the session keeps a reference to it and the report still
    // needs it once the session is gone.
    TerminalDeviceView device(environment.texts());
    RequestResult result;
    {
        // The tables go into the link before the request, so a write finds its data there. They
        // are copied back whatever the result, so callers use them only when this returns true.
        MeterSession meter(environment, device, waitSeconds);
        meter.link().materials().tables = tables;
        result = meter.link().request(request, meter.giveUp());
        tables = meter.link().materials().tables;
    }
    device.progressHide();
    if (result == RequestResult::Completed)
        return true;
    // The status it returns is dropped, since the callers turn false into their own 1.
    reportMeterFailure(device, result, waitSeconds);
    return false;
}

// What a coefficient request hands over: the sensor type, and the coefficients to write.
MaterialTables coefTables(quint8 sensorType, const MaterialCoefTableData &coefs = {})
{
    MaterialTables tables;
    tables.coefSensorType = sensorType;
    tables.coefs = coefs;
    return tables;
}

// Prints the text on standard error and returns 1, so that a caller can report and leave in one
// statement.
int refuse(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    return 1;
}

// Returns 0 once the file is written. failureText is called only on a failure, which lets both
// kinds of file share this function with their own messages.
int saveTo(const QString &path, const QByteArray &bytes, MaterialFileWriteText failureText, quint8 lang)
{
    const MaterialFileWrite result = writeMaterialFile(path, bytes);
    return result == MaterialFileWrite::Written ? 0 : refuse(failureText(result, path, lang));
}

} // namespace

int runCoef(CommandLine &line)
{
    const std::optional<MaterialsLine> given = parseLine(line);
    if (!given)
        return 2;
    const quint8 sensorType = given->sensorType;
    switch (given->action) {
    case Action::Default:
        // The defaults depend on the sensor type alone, so the wait time goes unused here.
        return saveTo(given->file, coefFileBytes(sensorType, defaultCoefTable(sensorType)), coefFileWriteText,
                      line.environment().language());
    case Action::Read: {
        // Only the sensor type matters on the way out; the coefficients start as a default-made
        // table and are taken from the link after the request.
        MaterialTables tables = coefTables(sensorType);
        if (!runRequest(line.environment(), DeviceRequest::MaterialsCoefRd, given->waitSeconds, tables))
            return 1;
        return saveTo(given->file, coefFileBytes(sensorType, tables.coefs), coefFileWriteText,
                      line.environment().language());
    }
    case Action::Write: {
        // The file's bytes go to the meter as they are, not through the editor's four digits.
        const CoefFileRead read = readCoefFile(given->file, sensorType);
        if (read.status != CoefFileRead::Read)
            return refuse(coefFileReadText(read, line.environment().language()));
        MaterialTables tables = coefTables(sensorType, read.table);
        return runRequest(line.environment(), DeviceRequest::MaterialsCoefWr, given->waitSeconds, tables) ? 0
                                                                                                          : 1;
    }
    }
    // Each case above returns, and parseLine yields no other action, so control does not normally
    // get here.
    return 2;
}

int runNames(CommandLine &line)
{
    const std::optional<MaterialsLine> given = parseLine(line);
    if (!given)
        return 2;
    // The sensor type is left at its initial value, as the names requests here do not pass one.
    MaterialTables tables;
    switch (given->action) {
    case Action::Default:
        return saveTo(given->file, namesFileBytes(defaultNameTexts()), namesFileWriteText,
                      line.environment().language());
    case Action::Read:
        if (!runRequest(line.environment(), DeviceRequest::MaterialsNamesRd, given->waitSeconds, tables))
            return 1;
        return saveTo(given->file, namesFileBytes(namesTableToTexts(tables.names)), namesFileWriteText,
                      line.environment().language());
    case Action::Write: {
        const NamesFileRead read = readNamesFile(given->file);
        if (read.status != NamesFileRead::Read)
            return refuse(namesFileReadText(read, given->file, line.environment().language()));
        // The file holds texts and the meter a table, so the names are converted here and back
        // again by namesTableToTexts after a read.
        textsToNamesTable(read.texts, tables.names);
        return runRequest(line.environment(), DeviceRequest::MaterialsNamesWr, given->waitSeconds, tables)
                   ? 0
                   : 1;
    }
    }
    return 2;
}
