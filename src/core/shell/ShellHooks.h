#pragma once

#include <functional>

// What the main window's start-up and close sequences call in the project store and the device
// worker, and how the process ends. Each hook may be left empty: it is then skipped (an empty
// askSaveChanges agrees to close, an empty waitWorker reports an ended worker).
struct ShellHooks
{
    // The unsaved-changes question; false when the user cancelled.
    std::function<bool()> askSaveChanges;
    std::function<void()> removeWorkFolder;

    // Creates the named events and starts the device worker (the last step of start-up).
    std::function<void()> startWorker;
    // Sets the worker's terminate event.
    std::function<void()> signalTerminate;
    // Waits at most `timeoutMs` for the worker; false only when the wait itself failed.
    std::function<bool(int timeoutMs)> waitWorker;
    // Ends a worker whose wait failed.
    std::function<void()> killWorker;
    std::function<void()> closeMyEvents;

    // Ends the process with an exit code.
    std::function<void(int code)> exitProcess;
};

inline constexpr int WorkerEndTimeoutMs = 1000;

// The close sequence. Returns false, having done nothing else, when the user cancels the
// unsaved-changes question; otherwise settles everything, calls `forgetHistoryWindow` and ends the
// process through the hooks.
bool runCloseSequence(const ShellHooks &hooks, const std::function<void()> &saveSettings,
                      const std::function<void()> &forgetHistoryWindow);
