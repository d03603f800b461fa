#pragma once

#include "core/device/RequestAndWait.h"

#include <QString>

#include <functional>

class ProgramEnvironment;
class Prompts;
class QWidget;
class Settings;
struct MaterialStore;

// What a material editor's window needs of the program around it.
struct MaterialEditorHost
{
    // The window the editor belongs to: it stays above it and goes with it.
    QWidget *parent;
    Prompts &prompts;
    Settings &settings;
    // The material tables and the editors' flags, which the device link keeps.
    MaterialStore &materials;
    // The status line with its history.
    std::function<void(const QString &)> status;
    // One device request, waited for; `cancel` true gives a search for the meter up.
    std::function<RequestResult(DeviceRequest, const std::function<bool()> &cancel)> request;
    // The device worker's state, to tell whether it is idle.
    std::function<quint8()> workerState;
    // The caption of the message boxes.
    std::function<QString()> caption;
    std::function<void()> openHelp;
    // The program folder and the interface language.
    ProgramEnvironment &environment;
};
