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

// How long a test waits for a worker to end. The close sequence's own second is a speed goal that a
// loaded machine may miss; a worker that never ends still fails the test.
constexpr int WorkerEndMs = 60000;
