#pragma once

#include "MainWindowFixture.h"
#include "VirtualMeter.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A main window with its device link to a virtual meter holding `records`.
struct ReadRig
{
    MainWindowFixture fx;
    VirtualMeter meter;
    ScriptedPrompts &prompts = fx.prompts;
    std::unique_ptr<MainWindow> form;

    ReadRig(const QByteArray &records, const QByteArray &ini, int searchPauseMs,
            PresenceWatch presenceWatch = PresenceWatch::None)
        : meter(records, ini)
    {
        MainWindow::Options o = fx.options();
        o.connectDevice = true;
        o.presenceWatch = presenceWatch;
        fx.environment.setUsbLibraryFile(VirtualMeter::libraryFile());
        o.deviceTiming = {0, searchPauseMs};
        form = std::make_unique<MainWindow>(std::move(o));
        form->createHistoryWindow();
    }

    // Runs an action once, from inside the read's wait, as soon as a read has started.
    void whenReading(std::function<void()> action)
    {
        auto done = std::make_shared<bool>(false);
        MainWindow *window = form.get();
        QObject::connect(part<QAction>(*window, "ActionGaugeRead"), &QAction::changed, window,
                         [window, done, action] {
                             if (*done || !window->reading())
                                 return;
                             *done = true;
                             QMetaObject::invokeMethod(window, action, Qt::QueuedConnection);
                         });
    }
};
