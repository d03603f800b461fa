#include "Interruption.h"

#include <QFile>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// The signals are a property of the process, so their state is the process's too; it lives here,
// in the front end, and nowhere in the core.
struct SignalState
{
    std::atomic<int> caught{0};
    std::atomic<int> cancelScopes{0};
    std::atomic<bool> stopping{false};
    int wakePipe[2] = {-1, -1};
    // Guards the folders and is held by a save, which a signal lets end.
    std::mutex mutex;
    std::vector<std::string> folders;
    std::thread watcher;
};

SignalState &state()
{
    static SignalState s;
    return s;
}

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&set, signal);
    return set;
}

void endProcess(int signal)
{
    SignalState &s = state();
    s.mutex.lock(); // after a save under way; never unlocked, the process ends here
    for (const std::string &folder : s.folders) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    _exit(128 + signal);
}

void watch()
{
    SignalState &s = state();
    const sigset_t set = endingSignals();
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0)
            continue;
        if (s.stopping)
            return;
        int none = 0;
        s.caught.compare_exchange_strong(none, signal);
        if (s.cancelScopes == 0)
            endProcess(signal);
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = write(s.wakePipe[1], &wake, 1);
    }
}

} // namespace

Interruption::Interruption()
{
    SignalState &s = state();
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    if (pipe(s.wakePipe) == 0) {
        for (const int fd : s.wakePipe)
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    s.watcher = std::thread(watch);
}

Interruption::~Interruption()
{
    SignalState &s = state();
    s.stopping = true;
    pthread_kill(s.watcher.native_handle(), SIGHUP);
    s.watcher.join();
    for (int &fd : s.wakePipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

int Interruption::signal()
{
    return state().caught;
}

QString Interruption::signalName()
{
    switch (signal()) {
    case SIGINT: return QStringLiteral("SIGINT");
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGHUP: return QStringLiteral("SIGHUP");
    default: return QString::number(signal());
    }
}

void Interruption::takeAsNormalEnd()
{
    state().caught = 0;
}

int Interruption::exitStatus(int status)
{
    const int caught = signal();
    return caught ? 128 + caught : status;
}

Interruption::CancelScope::CancelScope(std::function<void()> onSignal)
{
    SignalState &s = state();
    ++s.cancelScopes;
    // The wait of a request sleeps in the event loop; this wakes it, and it then asks giveUp.
    m_wake = std::make_unique<QSocketNotifier>(s.wakePipe[0], QSocketNotifier::Read);
    QObject::connect(m_wake.get(), &QSocketNotifier::activated,
                     [fd = s.wakePipe[0], onSignal = std::move(onSignal)] {
                         char drained[16];
                         while (read(fd, drained, sizeof drained) > 0) {
                         }
                         if (onSignal)
                             onSignal();
                     });
    // A signal that came before the scope began still ends the work at its first look.
}

Interruption::CancelScope::~CancelScope()
{
    --state().cancelScopes;
}

Interruption::TemporaryFolder::TemporaryFolder(const QString &path)
    : m_path(path)
{
    SignalState &s = state();
    const std::lock_guard lock(s.mutex);
    s.folders.push_back(QFile::encodeName(path).toStdString());
}

Interruption::TemporaryFolder::~TemporaryFolder()
{
    SignalState &s = state();
    const std::lock_guard lock(s.mutex);
    std::erase(s.folders, QFile::encodeName(m_path).toStdString());
}

Interruption::SaveScope::SaveScope()
{
    state().mutex.lock();
}

Interruption::SaveScope::~SaveScope()
{
    state().mutex.unlock();
}
