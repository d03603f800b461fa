#pragma once

#include <QTimer>

#include <functional>

// Runs an action once on the window thread after a time, as a user's click or a close would come
// while a request waits; the request's wait sleeps until then, as nothing else wakes it.
class WindowTimer
{
public:
    WindowTimer(int ms, std::function<void()> action)
    {
        m_timer.setSingleShot(true);
        m_timer.callOnTimeout(std::move(action));
        m_timer.start(ms);
    }

private:
    QTimer m_timer;
};
