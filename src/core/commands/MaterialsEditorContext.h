#pragma once

#include "core/device/RequestAndWait.h"

#include <QString>

#include <functional>

class ProgramEnvironment;
class Prompts;
class Settings;
struct MaterialStore;

// What a material editor needs of the program around it.
struct MaterialsEditorContext
{
    Prompts &prompts;
    Settings &settings;
    // The material tables and the editors' flags: DeviceLink::materials in the program.
    MaterialStore &materials;
    // The status line with its history (setStatusBarGeneral).
    std::function<void(const QString &)> status;
    // One device request, waited for, which hands the tables over: DeviceLink::request in the program.
    std::function<RequestResult(DeviceRequest)> request;
    // The worker's USBState: DeviceLink::workerState in the program.
    std::function<quint8()> workerState;
    // The caption of the message boxes: the main window's title.
    std::function<QString()> caption;
    // The program folder and the interface language.
    ProgramEnvironment &environment;
};
