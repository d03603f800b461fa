/*
 * Registers the watch with its events only once both members are filled, and unregisters it before
 * they are destroyed.
 */
#include "core/device/NamedEventWatch.h"

#include "core/device/NamedEvent.h"

NamedEventWatch::NamedEventWatch(std::initializer_list<NamedEvent *> events, std::function<void()> onSet)
    : m_events(events)
    , m_onSet(std::move(onSet))
{
    NamedEvent::attach(*this);
}

NamedEventWatch::~NamedEventWatch()
{
    NamedEvent::detach(*this);
}
