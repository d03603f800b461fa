#pragma once

#include "MainWindowFixture.h"
#include "support/TestFiles.h"

#include "core/device/UsbLibraryOptions.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

// The virtual meter beside the test program, with its state in a folder of the test's own.
struct VirtualMeter
{
    QTemporaryDir folder;
    explicit VirtualMeter(const QByteArray &records, const QByteArray &ini = {})
    {
        put("archive.bin", records);
        put("meter.ini", "[Meter]\n" + ini);
        qputenv("HYGO_VIRTUAL_METER", folder.path().toLocal8Bit());
        SetUsbLibraryFile(QCoreApplication::applicationDirPath() + "/libhygo-virtual-meter.so");
    }
    ~VirtualMeter() { qunsetenv("HYGO_VIRTUAL_METER"); }
    void put(const char *name, const QByteArray &bytes) { QVERIFY(writeFile(folder.filePath(name), bytes)); }
};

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
