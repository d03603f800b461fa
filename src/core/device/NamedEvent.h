#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

class EventNamespace;
class NamedEventWatch;

// A process-local event in the manner of a Win32 event. A named event takes the first free name of
// its base name followed by 0 to 99 in its namespace, so that a second set of events there gets its
// own names. The events of a namespace share its lock, so that one thread can wait for several.
class NamedEvent
{
public:
    enum class Reset { Auto, Manual };
    static constexpr int Infinite = -1;

    // An empty base name makes a private event that takes no name. The namespace outlives the event.
    explicit NamedEvent(EventNamespace &space, const QString &baseName = {}, Reset reset = Reset::Auto);
    ~NamedEvent();
    NamedEvent(const NamedEvent &) = delete;
    NamedEvent &operator=(const NamedEvent &) = delete;

    // Empty for a private event, and when all 100 names of the base name are taken.
    const QString &name() const { return m_name; }

    void set();
    // Clears the event; true when it was set, that is when this call consumed the signal.
    bool reset();
    bool isSet() const;
    // Waits until the event is set; an auto-reset event is consumed. False on time-out.
    bool wait(int timeoutMs);
    // Waits until one of the events, all of one namespace, is set and returns the lowest index that
    // is set (consuming only that one if it is auto-reset), or -1 on time-out.
    static int waitAny(std::initializer_list<NamedEvent *> events, int timeoutMs);
    template<typename Container> static int waitAny(const Container &events, int timeoutMs);

private:
    friend class NamedEventWatch;

    static int waitAnyOf(NamedEvent *const *events, int count, int timeoutMs);
    static void attach(const NamedEventWatch &watch);
    static void detach(const NamedEventWatch &watch);

    EventNamespace &m_space;
    QString m_name;
    Reset m_reset;
    bool m_signalled = false;
    std::vector<const NamedEventWatch *> m_watches;
};

template<typename Container> int NamedEvent::waitAny(const Container &events, int timeoutMs)
{
    return waitAnyOf(events.data(), int(events.size()), timeoutMs);
}
