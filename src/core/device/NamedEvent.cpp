#include "core/device/NamedEvent.h"

#include "core/device/NamedEventWatch.h"

#include <QSet>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

// Standard primitives rather than Qt's, so that thread checkers see every hand-over.
struct Registry
{
    std::mutex mutex;
    std::condition_variable changed;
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
    std::lock_guard lock(registry().mutex);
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
        std::lock_guard lock(registry().mutex);
        registry().names.remove(m_name);
    }
}

void NamedEvent::set()
{
    std::lock_guard lock(registry().mutex);
    m_signalled = true;
    registry().changed.notify_all();
    for (const NamedEventWatch *watch : m_watches)
        watch->m_onSet();
}

bool NamedEvent::reset()
{
    std::lock_guard lock(registry().mutex);
    return std::exchange(m_signalled, false);
}

bool NamedEvent::isSet() const
{
    std::lock_guard lock(registry().mutex);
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
    std::lock_guard lock(registry().mutex);
    for (NamedEvent *event : watch.m_events)
        event->m_watches.push_back(&watch);
}

void NamedEvent::detach(const NamedEventWatch &watch)
{
    std::lock_guard lock(registry().mutex);
    for (NamedEvent *event : watch.m_events)
        std::erase(event->m_watches, &watch);
}

int NamedEvent::waitAnyOf(NamedEvent *const *events, int count, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(registry().mutex);
    for (;;) {
        for (int i = 0; i < count; ++i) {
            if (events[i]->m_signalled) {
                if (events[i]->m_reset == Reset::Auto)
                    events[i]->m_signalled = false;
                return i;
            }
        }
        if (timeoutMs == Infinite) {
            registry().changed.wait(lock);
        } else {
            if (std::chrono::steady_clock::now() >= deadline)
                return -1;
            registry().changed.wait_until(lock, deadline);
        }
    }
}
