#include "core/shell/StepHandOver.h"

#include <QCoreApplication>
#include <QThread>

void StepHandOver::run(const std::function<void()> &step)
{
    if (QThread::currentThread() == thread()) {
        step();
        return;
    }
    const std::lock_guard caller(m_callers);
    {
        const std::lock_guard lock(m_mutex);
        m_pending = &step;
    }
    // By name, so that nothing of the call is built in this thread and read in the other one.
    QMetaObject::invokeMethod(this, "runPending", Qt::BlockingQueuedConnection);
    const std::lock_guard lock(m_mutex);
    m_pending = nullptr;
}

void StepHandOver::runWaiting()
{
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void StepHandOver::runPending()
{
    const std::lock_guard lock(m_mutex);
    if (m_pending)
        (*m_pending)();
}
