#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

// SIGINT, SIGTERM and SIGHUP in hygo-cli. Made first in main, before any thread: the signals are then
// blocked in every thread and one watcher thread takes them, so nothing runs in a signal handler.
// Inside a CancelScope (a meter command waiting in the event loop) a signal wakes the event loop and
// the command ends through its own cancel path (MeterSession::giveUp), keeping what it has; main then
// exits with 128 + the signal. Outside one the watcher waits for a save under way, removes the
// temporary folders and ends the process with that status. A signal ignored when the program
// started (nohup, a background job) stays ignored.
class Interruption
{
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption &) = delete;
    Interruption &operator=(const Interruption &) = delete;

    // The signal that came, 0 while none did.
    static int signal();
    // Its name, SIGINT, SIGTERM or SIGHUP.
    static QString signalName();
    // 128 + the signal once one came, otherwise `status`.
    static int exitStatus(int status);
    // A command whose normal end is a signal (watch) takes it: the exit status is then its own.
    static void takeAsNormalEnd();

    class CancelScope
    {
    public:
        // onSignal, when given, runs on this thread's event loop once a signal has come.
        explicit CancelScope(std::function<void()> onSignal = {});
        ~CancelScope();
        CancelScope(const CancelScope &) = delete;
        CancelScope &operator=(const CancelScope &) = delete;

    private:
        std::unique_ptr<QSocketNotifier> m_wake;
    };

    // A folder that a signal outside a cancel scope removes before the process ends.
    class TemporaryFolder
    {
    public:
        explicit TemporaryFolder(const QString &path);
        ~TemporaryFolder();
        TemporaryFolder(const TemporaryFolder &) = delete;
        TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    private:
        QString m_path;
    };

    // Held around a save, so that a signal ends the process only before or after it.
    class SaveScope
    {
    public:
        SaveScope();
        ~SaveScope();
        SaveScope(const SaveScope &) = delete;
        SaveScope &operator=(const SaveScope &) = delete;
    };
};
