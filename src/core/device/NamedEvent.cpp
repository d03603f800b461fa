/*
 * Implements events whose flags are all guarded by their namespace's mutex. A setter raises the
 * flag and wakes every waiter of the namespace; each waiter then checks its own events again.
 */
#include "core/device/NamedEvent.h"

#include "core/device/EventNamespace.h"
#include "core/device/NamedEventWatch.h"

#include <algorithm>
#include <chrono>
#include <utility>

NamedEvent::NamedEvent(EventNamespace &space, const QString &baseName, Reset reset)
    : m_space(space)
    , m_reset(reset)
{
    // The name stays empty without a base name or when all suffixes are taken; the event works the
    // same.
    if (!baseName.isEmpty())
        m_name = m_space.takeName(baseName);
}

NamedEvent::~NamedEvent()
{
    if (!m_name.isEmpty())
        m_space.releaseName(m_name);
}

void NamedEvent::set()
{
    std::lock_guard lock(m_space.m_mutex);
    m_signalled = true;
    m_space.m_changed.notify_all();
    // The callbacks run with the namespace locked, so they must not use its events, or the thread
    // would deadlock.
    for (const NamedEventWatch *watch : m_watches)
        watch->m_onSet();
}

bool NamedEvent::reset()
{
    std::lock_guard lock(m_space.m_mutex);
    return std::exchange(m_signalled, false);
}

bool NamedEvent::isSet() const
{
    std::lock_guard lock(m_space.m_mutex);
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

void NamedEvent::attach(const NamedEventWatch &watch)
{
    for (NamedEvent *event : watch.m_events) {
        std::lock_guard lock(event->m_space.m_mutex);
        event->m_watches.push_back(&watch);
    }
}

// Because callbacks run under this lock, none for the watch is running or can start from an event
// once it is detached here.
void NamedEvent::detach(const NamedEventWatch &watch)
{
    for (NamedEvent *event : watch.m_events) {
        std::lock_guard lock(event->m_space.m_mutex);
        std::erase(event->m_watches, &watch);
    }
}

// Returns the index of the first signalled event, so earlier entries have priority, or -1 on
// timeout. The list must not be empty.
int NamedEvent::waitAnyOf(NamedEvent *const *events, int count, int timeoutMs)
{
    EventNamespace &space = events[0]->m_space;
    Q_ASSERT(std::all_of(events, events + count, [&](const NamedEvent *e) { return &e->m_space == &space; }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(space.m_mutex);
    for (;;) {
        for (int i = 0; i < count; ++i) {
            if (events[i]->m_signalled) {
                // Cleared under the lock, so one set releases a single waiter; other events stay
                // signalled until reset.
                if (events[i]->m_reset == Reset::Auto)
                    events[i]->m_signalled = false;
                return i;
            }
        }
        if (timeoutMs == Infinite) {
            space.m_changed.wait(lock);
        } else {
            // Flags are checked before the deadline, so a timeout of 0 polls once. The fixed
            // deadline keeps unrelated wake-ups from prolonging the wait.
            if (std::chrono::steady_clock::now() >= deadline)
                return -1;
            space.m_changed.wait_until(lock, deadline);
        }
    }
}
