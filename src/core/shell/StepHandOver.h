#pragma once

#include <QObject>

#include <functional>
#include <mutex>

// Runs another thread's steps on the thread this object lives on (the window thread), while that
// thread waits. The step goes over and comes back under a standard lock besides Qt's blocking call,
// so that a thread checker, which cannot see inside a Qt built without it, sees both hand-overs.
class StepHandOver : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // At once when called on this object's thread; otherwise queued there, returning once it ran.
    void run(const std::function<void()> &step);
    // On this object's thread, while it waits for the other thread: runs the step that thread is
    // blocked on, if any, so that the other thread can go on.
    void runWaiting();

private:
    Q_INVOKABLE void runPending();

    std::mutex m_callers; // one waiting caller at a time
    std::mutex m_mutex;   // guards m_pending, and is held while the step runs
    const std::function<void()> *m_pending = nullptr;
};
