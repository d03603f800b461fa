/*
 * Runs the close steps in a fixed order, with the user's consent first and the end of the process
 * last.
 */
#include "core/shell/ShellHooks.h"

namespace {
template<typename F, typename... Args> void call(const F &f, Args... args)
{
    if (f)
        f(args...);
}
} // namespace

bool runCloseSequence(const ShellHooks &hooks, const std::function<void()> &saveSettings,
                      const std::function<void()> &forgetHistoryWindow)
{
    if (hooks.askSaveChanges && !hooks.askSaveChanges())
        return false;
    call(hooks.signalTerminate);
    call(saveSettings);
    call(hooks.removeWorkFolder);
    // The settings are already saved here, so a failed wait loses none of them; this path skips
    // the remaining clean-up and exits with code 1.
    if (hooks.waitWorker && !hooks.waitWorker(WorkerEndTimeoutMs)) {
        call(hooks.killWorker);
        call(hooks.exitProcess, 1);
        return true;
    }
    call(hooks.closeMyEvents);
    call(forgetHistoryWindow);
    call(hooks.exitProcess, 0);
    return true;
}
