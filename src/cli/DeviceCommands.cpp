#include "DeviceCommands.h"

#include "CommandLine.h"
#include "MeterSession.h"

#include "core/app/ScreenshotSettings.h"
#include "core/commands/ScreenCapture.h"
#include "core/device/DeviceMessages.h"
#include "core/device/ScreenArea.h"
#include "core/lang/LangIndex.h"
#include "core/lang/LangTable.h"

#include <cstdio>

namespace {

const TextPair NoImageText{"Прибор не прислал образ экрана", "The meter sent no screen image"};

int usage(const char *command, const char *problem, const char *synopsis)
{
    std::fprintf(stderr,
                 "hygo-cli %s: %s\nUsage: hygo-cli %s %s [--lang ru|en] [--wait SECONDS] "
                 "[--usb-library PATH | --virtual-meter]\n",
                 command, problem, command, synopsis);
    return 2;
}

// RRGGBB, as in web colours.
std::optional<QColor> parseColour(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || text.size() != 6)
        return std::nullopt;
    return QColor::fromRgb(QRgb(value));
}

struct DeviceCommandLine
{
    CommandLine line;
    int waitSeconds = 30;
};

std::optional<DeviceCommandLine> parse(const QStringList &args, QStringList valueOptions,
                                       const QStringList &flags, const char *&problem)
{
    valueOptions << QStringLiteral("--lang") << QStringLiteral("--wait");
    std::optional<CommandLine> line = ParseCommandLine(args, valueOptions, problem, flags, "no output file");
    if (!line)
        return std::nullopt;
    const std::optional<quint8> lang = ParseLang(line->value(QStringLiteral("--lang"), QStringLiteral("en")));
    const std::optional<int> wait = ParseWait(*line);
    if (!lang || !wait) {
        problem = "bad option value";
        return std::nullopt;
    }
    SetLangIndex(*lang);
    return DeviceCommandLine{*line, *wait};
}

} // namespace

int RunScreen(const QStringList &args)
{
    constexpr const char *Synopsis = "OUT.bmp|OUT.png [--double] [--ink RRGGBB] [--background RRGGBB]";
    const char *problem = nullptr;
    const std::optional<DeviceCommandLine> parsed =
        parse(args, {QStringLiteral("--ink"), QStringLiteral("--background")}, {QStringLiteral("--double")},
              problem);
    if (!parsed)
        return usage("screen", problem, Synopsis);
    const CommandLine &line = parsed->line;
    const ScreenshotSettings defaults;
    const std::optional<QColor> ink = line.values.contains(QStringLiteral("--ink"))
                                          ? parseColour(line.values.value(QStringLiteral("--ink")))
                                          : defaults.PenColor;
    const std::optional<QColor> background =
        line.values.contains(QStringLiteral("--background"))
            ? parseColour(line.values.value(QStringLiteral("--background")))
            : defaults.BackgroundColor;
    if (!ink || !background)
        return usage("screen", "bad colour", Synopsis);

    TerminalDeviceView device;
    MeterSession meter(device, parsed->waitSeconds);
    ScreenCapture capture(
        [&](ScreenArea &area, const std::function<bool()> &cancel) {
            meter.link().worker().setScreenArea(&area);
            const RequestResult result = meter.link().request(DeviceRequest::ScreenRd, cancel);
            meter.link().worker().setScreenArea(nullptr);
            return result;
        },
        line.project);
    capture.doubleSize = line.flags.contains(QStringLiteral("--double"));
    capture.ink = *ink;
    capture.background = *background;
    const RequestResult result = capture.ReadPicture(meter.giveUp());
    device.progressHide();
    if (result != RequestResult::Completed)
        return ReportMeterFailure(device, result, parsed->waitSeconds);
    if (capture.kind() == ScreenKind::None) {
        device.line(NoImageText.text());
        return 1;
    }
    if (!capture.saved()) {
        device.line(DeviceMessageText(DeviceMessage::CannotSaveFile) + line.project);
        return 1;
    }
    return 0;
}

int RunEeprom(const QStringList &args)
{
    constexpr const char *Synopsis = "OUT.bin";
    const char *problem = nullptr;
    const std::optional<DeviceCommandLine> parsed = parse(args, {}, {}, problem);
    if (!parsed)
        return usage("eeprom", problem, Synopsis);
    TerminalDeviceView device;
    MeterSession meter(device, parsed->waitSeconds,
                       [&](DeviceLink &link) { link.setEepromFile(parsed->line.project); });
    const RequestResult result = meter.link().request(DeviceRequest::EEPROMRd, meter.giveUp());
    device.progressHide();
    if (result != RequestResult::Completed)
        return ReportMeterFailure(device, result, parsed->waitSeconds);
    std::printf("%s\n", LangTableText(QStringLiteral("EEPROMReaded")).toUtf8().constData());
    return 0;
}
