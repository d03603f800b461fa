#pragma once

#include <functional>

// What the main window's start-up and close sequences call in the project store and the device
// worker, and how the process ends. Each hook may be left empty: it is then skipped (an empty
// AskSaveChanges agrees to close, an empty WaitWorker reports an ended worker).
struct ShellHooks
{
    // The unsaved-changes question; false when the user cancelled.
    std::function<bool()> AskSaveChanges;
    std::function<void()> RemoveWorkFolder;

    // Creates the named events and starts the device worker (the last step of start-up).
    std::function<void()> StartWorker;
    // Sets the worker's terminate event.
    std::function<void()> SignalTerminate;
    // Waits at most `timeoutMs` for the worker; false only when the wait itself failed.
    std::function<bool(int timeoutMs)> WaitWorker;
    // Ends a worker whose wait failed.
    std::function<void()> KillWorker;
    std::function<void()> CloseMyEvents;

    // Ends the process with an exit code.
    std::function<void(int code)> ExitProcess;
};

inline constexpr int WorkerEndTimeoutMs = 1000;

// The close sequence. Returns false, having done nothing else, when the user cancels the
// unsaved-changes question; otherwise settles everything, calls `forgetHistoryWindow` and ends the
// process through the hooks.
bool RunCloseSequence(const ShellHooks &hooks, const std::function<void()> &saveSettings,
                      const std::function<void()> &forgetHistoryWindow);
