#pragma once

#include <QDeadlineTimer>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A thread whose end, as wait() reports it, is its whole end: the body has returned and the thread
// is joined, its thread-exit clean-up done. A QThread's wait returns while the thread may still be
// releasing Qt's data for it, which a program that exits at once then leaves unreleased.
class WorkerThread
{
public:
    explicit WorkerThread(std::function<void()> body);
    // The owner ends the body first; this waits for the thread to be gone.
    ~WorkerThread();
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    // Runs the body on a new thread, unless it is running already.
    void start();
    bool isRunning() const;
    // True once the thread has ended; false when the deadline came first.
    bool wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // The last resort for a body that does not end: cancels the thread at its next cancellation
    // point (killed outright on Windows) and waits until it is gone.
    void terminate();

private:
    void bodyEnded();

    std::function<void()> m_body;
    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_running = false;
    std::thread m_thread;
};
