#pragma once

#include "MainWindowFixture.h"
#include "VirtualMeter.h"
#include "support/TestFiles.h"

#include "core/device/UsbLibraryOptions.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

// A main window with its device link to a virtual meter holding `records`.
struct ReadRig
{
    MainWindowFixture fx;
    VirtualMeter meter;
    ScriptedPrompts &prompts = fx.prompts;
    std::unique_ptr<MainWindow> form;

    ReadRig(const QByteArray &records, const QByteArray &ini, int searchPauseMs)
        : meter(records, ini)
    {
        MainWindow::Options o = fx.options();
        o.connectDevice = true;
        o.deviceTiming = {0, searchPauseMs};
        form = std::make_unique<MainWindow>(std::move(o));
        form->CreateHistoryWindow();
    }
};
