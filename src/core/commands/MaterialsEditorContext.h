#pragma once

#include "core/device/RequestAndWait.h"

#include <QString>

#include <functional>

class Prompts;
class Settings;

// What a material editor needs of the program around it.
struct MaterialsEditorContext
{
    Prompts &prompts;
    Settings &settings;
    // The status line with its history (setStatusBarGeneral).
    std::function<void(const QString &)> status;
    // One device request, waited for: DeviceLink::request in the program.
    std::function<RequestResult(DeviceRequest)> request;
    // The caption of the message boxes: the main window's title.
    std::function<QString()> caption;
};
