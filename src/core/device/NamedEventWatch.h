#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

class NamedEvent;

// Calls onSet each time one of the events is set, until the watch is destroyed; the events must
// outlive it. The call comes on the setting thread while it holds the events' lock, so onSet must
// be short and must not touch an event. Once the destructor has returned, no call runs or comes.
class NamedEventWatch
{
public:
    NamedEventWatch(std::initializer_list<NamedEvent *> events, std::function<void()> onSet);
    ~NamedEventWatch();
    NamedEventWatch(const NamedEventWatch &) = delete;
    NamedEventWatch &operator=(const NamedEventWatch &) = delete;

private:
    friend class NamedEvent;

    std::vector<NamedEvent *> m_events;
    std::function<void()> m_onSet;
};
