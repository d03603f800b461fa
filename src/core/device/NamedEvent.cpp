#include "core/device/NamedEvent.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#include <utility>

namespace {

struct Registry
{
    QMutex mutex;
    QWaitCondition changed;
    QSet<QString> names;
};

Registry &registry()
{
    static Registry r;
    return r;
}

constexpr int NameSuffixCount = 100;

} // namespace

NamedEvent::NamedEvent(const QString &baseName, Reset reset)
    : m_reset(reset)
{
    if (baseName.isEmpty())
        return;
    QMutexLocker lock(&registry().mutex);
    for (int i = 0; i < NameSuffixCount; ++i) {
        const QString candidate = baseName + QString::number(i);
        if (!registry().names.contains(candidate)) {
            registry().names.insert(candidate);
            m_name = candidate;
            return;
        }
    }
}

NamedEvent::~NamedEvent()
{
    if (!m_name.isEmpty()) {
        QMutexLocker lock(&registry().mutex);
        registry().names.remove(m_name);
    }
}

void NamedEvent::set()
{
    QMutexLocker lock(&registry().mutex);
    m_signalled = true;
    registry().changed.wakeAll();
}

bool NamedEvent::reset()
{
    QMutexLocker lock(&registry().mutex);
    return std::exchange(m_signalled, false);
}

bool NamedEvent::isSet() const
{
    QMutexLocker lock(&registry().mutex);
    return m_signalled;
}

bool NamedEvent::wait(int timeoutMs)
{
    NamedEvent *self = this;
    return waitAnyOf(&self, 1, timeoutMs) == 0;
}

int NamedEvent::waitAny(std::initializer_list<NamedEvent *> events, int timeoutMs)
{
    return waitAnyOf(events.begin(), int(events.size()), timeoutMs);
}

int NamedEvent::waitAnyOf(NamedEvent *const *events, int count, int timeoutMs)
{
    const QDeadlineTimer deadline = timeoutMs == Infinite ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                          : QDeadlineTimer(timeoutMs, Qt::PreciseTimer);
    QMutexLocker lock(&registry().mutex);
    for (;;) {
        for (int i = 0; i < count; ++i) {
            if (events[i]->m_signalled) {
                if (events[i]->m_reset == Reset::Auto)
                    events[i]->m_signalled = false;
                return i;
            }
        }
        if (deadline.hasExpired())
            return -1;
        registry().changed.wait(&registry().mutex, deadline);
    }
}
