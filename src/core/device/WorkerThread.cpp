/*
 * Runs one function on a thread that can be started again, waited for with a deadline or stopped
 * by force. m_running, guarded by m_mutex, tells whether the body still runs; EndMark clears it
 * and wakes the waiters through m_ended.
 */
#include "core/device/WorkerThread.h"

#if defined(_MSC_VER)
#include <windows.h>
#else
#include <pthread.h>
#endif

WorkerThread::WorkerThread(std::function<void()> body)
    : m_body(std::move(body))
{}

WorkerThread::~WorkerThread()
{
    wait();
}

void WorkerThread::start()
{
    if (isRunning())
        return;
    // A finished thread stays joinable, and assigning over it would end the program.
    if (m_thread.joinable())
        m_thread.join();
    {
        const std::lock_guard lock(m_mutex);
        // Set before the thread exists, so a wait() right after start() does not return early.
        m_running = true;
    }
    m_thread = std::thread([this] {
        // Marks the end also when the thread is cancelled, which unwinds it.
        struct EndMark
        {
            WorkerThread &thread;
            ~EndMark() { thread.bodyEnded(); }
        } const end{*this};
        m_body();
    });
}

bool WorkerThread::isRunning() const
{
    const std::lock_guard lock(m_mutex);
    return m_running;
}

bool WorkerThread::wait(QDeadlineTimer deadline)
{
    {
        std::unique_lock lock(m_mutex);
        const auto ended = [this] { return !m_running; };
        if (deadline.isForever())
            m_ended.wait(lock, ended);
        else if (!m_ended.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), ended))
            return false;
    }
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void WorkerThread::terminate()
{
    if (!m_thread.joinable())
        return;
    if (isRunning()) {
#if defined(_MSC_VER)
        TerminateThread(m_thread.native_handle(), 1);
#else
        pthread_cancel(m_thread.native_handle());
#endif
    }
    m_thread.join();
    // TerminateThread unwinds nothing, so EndMark does not run there and the flag is cleared here.
    const std::lock_guard lock(m_mutex);
    m_running = false;
}

void WorkerThread::bodyEnded()
{
    {
        const std::lock_guard lock(m_mutex);
        m_running = false;
    }
    m_ended.notify_all();
}
