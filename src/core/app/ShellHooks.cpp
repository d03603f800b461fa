/*
 * Runs the shutdown steps in a fixed order, treating empty callbacks as steps to skip.
 */
#include "core/app/ShellHooks.h"

namespace {
template<typename F, typename... Args> void call(const F &f, Args... args)
{
    if (f)
        f(args...);
}
} // namespace

bool RunCloseSequence(const ShellHooks &hooks, const std::function<void()> &saveSettings,
                      const std::function<void()> &forgetHistoryWindow)
{
    if (hooks.AskSaveChanges && !hooks.AskSaveChanges())
        return false;
    // Signalled before the wait below, so the worker can finish while the settings are saved.
    call(hooks.SignalTerminate);
    call(saveSettings);
    call(hooks.RemoveWorkFolder);
    if (hooks.WaitWorker && !hooks.WaitWorker(WorkerEndTimeoutMs)) {
        call(hooks.KillWorker);
        call(hooks.ExitProcess, 1);
        // Still true, since closing was agreed; the events and forgetHistoryWindow are skipped.
        return true;
    }
    call(hooks.CloseMyEvents);
    call(forgetHistoryWindow);
    call(hooks.ExitProcess, 0);
    return true;
}
