#pragma once

#include <QCoreApplication>

// The device tests run the worker against a window thread, which is the test's main thread.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_core_device";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// How long a test waits for a condition: a worker's end, a window's state. The condition ends the wait;
// the time is only there so that a fault fails the test instead of hanging it, and it is long because a
// loaded machine is slow (the close sequence's own second, for one, is a speed goal it may miss).
constexpr int ConditionWaitMs = 60000;
