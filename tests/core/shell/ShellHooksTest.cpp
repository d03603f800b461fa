/*
 * Fixes the order of the steps taken when the program closes. Recorder's hooks and the two
 * callbacks given to runCloseSequence write into one list, so a test compares the whole sequence
 * at once. The result tells whether closing went ahead, not whether the worker ended in time.
 */
#include "core/shell/ShellHooks.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Recorder
{
    QStringList steps;
    bool agree = true;
    bool waitWorks = true;

    // The hooks capture this Recorder by pointer, so it has to outlive them.
    ShellHooks hooks()
    {
        ShellHooks h;
        h.askSaveChanges = [this] {
            steps << "ask";
            return agree;
        };
        h.signalTerminate = [this] { steps << "terminate"; };
        h.removeWorkFolder = [this] { steps << "remove"; };
        h.waitWorker = [this](int ms) {
            steps << QString("wait %1").arg(ms);
            return waitWorks;
        };
        h.killWorker = [this] { steps << "kill"; };
        h.closeMyEvents = [this] { steps << "close events"; };
        // Unlike a real exit this one returns, which lets the test look at the steps afterwards.
        h.exitProcess = [this](int code) { steps << QString("exit %1").arg(code); };
        return h;
    }
    bool run()
    {
        return runCloseSequence(
            hooks(), [this] { steps << "save settings"; }, [this] { steps << "forget history"; });
    }
};

} // namespace

TEST(CloseSequence, CancelLeavesEverythingAsItWas)
{
    Recorder r;
    r.agree = false;
    EXPECT_FALSE(r.run());
    EXPECT_EQ(r.steps, QStringList{"ask"});
}

TEST(CloseSequence, OrderlyExit)
{
    Recorder r;
    EXPECT_TRUE(r.run());
    // Settings are saved before the wait, so they are kept even when the worker has to be killed.
    EXPECT_EQ(r.steps, (QStringList{"ask", "terminate", "save settings", "remove", "wait 1000",
                                    "close events", "forget history", "exit 0"}));
}

TEST(CloseSequence, FailedWaitKillsTheWorkerAndExitsWithOne)
{
    Recorder r;
    r.waitWorks = false;
    EXPECT_TRUE(r.run());
    EXPECT_EQ(r.steps,
              (QStringList{"ask", "terminate", "save settings", "remove", "wait 1000", "kill", "exit 1"}));
}

TEST(CloseSequence, MissingHooksAreSkipped)
{
    bool saved = false;
    // Without a question hook closing counts as agreed, and the empty last callback is skipped
    // like a missing hook.
    EXPECT_TRUE(runCloseSequence(ShellHooks{}, [&] { saved = true; }, {}));
    EXPECT_TRUE(saved);
}
