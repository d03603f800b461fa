/*
 * Runs the two commands that copy something from the meter into a file. Each checks its arguments
 * first, so that a typing error is reported before a MeterSession is made, then sends its request
 * through the session's link. The progress display is hidden before any closing message, and the
 * outcome becomes the exit status.
 */
#include "DeviceCommands.h"

#include "CliTexts.h"
#include "CommandArguments.h"
#include "MeterSession.h"

#include "core/app/ProgramEnvironment.h"
#include "core/commands/ScreenCapture.h"
#include "core/device/DeviceMessages.h"
#include "core/device/ScreenArea.h"
#include "core/lang/LangTable.h"
#include "core/settings/ScreenshotSettings.h"

#include <cstdio>

namespace {

const TextPair NoImageText{"Прибор не прислал образ экрана", "The meter sent no screen image"};

// RRGGBB, as in web colours.
std::optional<QColor> parseColour(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || text.size() != 6)
        return std::nullopt;
    // "FF8000" gives red 255, green 128, blue 0. fromRgb() ignores the alpha byte, which is zero
    // here, so the colour is opaque.
    return QColor::fromRgb(QRgb(value));
}

} // namespace

int runScreen(CommandLine &line)
{
    const std::optional<QString> out = line.file(CliTexts::NoOutputFile);
    // Skipped when the file is already refused, so only one usage error is printed.
    const std::optional<int> waitSeconds = out ? parseMeterArguments(line) : std::nullopt;
    if (!waitSeconds)
        return 2;
    const ScreenshotSettings defaults;
    const std::optional<QColor> ink = line.isSet("ink") ? parseColour(line.value("ink")) : defaults.PenColor;
    const std::optional<QColor> background =
        line.isSet("background") ? parseColour(line.value("background")) : defaults.BackgroundColor;
    // Comes after parseMeterArguments(), so a bad --lang is reported before a bad colour.
    if (!ink || !background)
        return line.usageError(line.usageText(CliTexts::ColourExpected));

    TerminalDeviceView device(line.environment().texts());
    MeterSession meter(line.environment(), device, *waitSeconds);
    ScreenRequest request([&](ScreenArea &area, const std::function<bool()> &cancel) {
        // The worker gets a pointer to the caller's area for this one request only; it is cleared
        // afterwards so that none is left to an area that may be gone.
        meter.link().worker().setScreenArea(&area);
        const RequestResult result = meter.link().request(DeviceRequest::ScreenRd, cancel);
        meter.link().worker().setScreenArea(nullptr);
        return result;
    });
    ScreenCapture capture(request, *out);
    capture.doubleSize = line.isSet("double");
    capture.ink = *ink;
    capture.background = *background;
    const RequestResult result = capture.readPicture(meter.giveUp());
    device.progressHide();
    if (result != RequestResult::Completed)
        return reportMeterFailure(device, result, *waitSeconds);
    // A completed request can still have brought no image, which is a failure of its own and is
    // told apart from a file that could not be written.
    if (capture.kind() == ScreenKind::None) {
        device.line(line.environment().texts().text(NoImageText));
        return 1;
    }
    if (!capture.saved()) {
        device.line(deviceMessageText(DeviceMessage::CannotSaveFile, line.environment().language()) + *out);
        return 1;
    }
    return 0;
}

int runEeprom(CommandLine &line)
{
    const std::optional<QString> out = line.file(CliTexts::NoOutputFile);
    const std::optional<int> waitSeconds = out ? parseMeterArguments(line) : std::nullopt;
    if (!waitSeconds)
        return 2;
    TerminalDeviceView device(line.environment().texts());
    MeterSession meter(line.environment(), device, *waitSeconds,
                       [&](DeviceLink &link) { link.setEepromFile(*out); });
    // Unlike in runScreen(), no separate check of the file follows: the request's result alone
    // decides the status.
    const RequestResult result = meter.link().request(DeviceRequest::EEPROMRd, meter.giveUp());
    device.progressHide();
    if (result != RequestResult::Completed)
        return reportMeterFailure(device, result, *waitSeconds);
    std::printf(
        "%s\n",
        langTableText(QStringLiteral("EEPROMReaded"), line.environment().language()).toUtf8().constData());
    return 0;
}
