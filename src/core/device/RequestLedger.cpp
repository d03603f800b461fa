/*
 * Keeps, under one mutex, the latest ticket issued, taken, given up and ended for each request;
 * comparing these numbers tells one request from the next.
 */
#include "core/device/RequestLedger.h"

RequestLedger::Ticket RequestLedger::issue(DeviceRequest request)
{
    std::lock_guard lock(m_mutex);
    return ++entry(request).issued;
}

void RequestLedger::giveUp(DeviceRequest request, Ticket ticket)
{
    std::lock_guard lock(m_mutex);
    entry(request).givenUp = ticket;
}

RequestLedger::End RequestLedger::end(DeviceRequest request, Ticket ticket) const
{
    std::lock_guard lock(m_mutex);
    const Entry &e = entry(request);
    // A request signalled again before the worker took it is served once, for both tickets.
    if (e.ended < ticket)
        return End::Running;
    return e.completed ? End::Completed : End::Failed;
}

RequestLedger::Ticket RequestLedger::take(DeviceRequest request)
{
    std::lock_guard lock(m_mutex);
    Entry &e = entry(request);
    // With no newer ticket issued, one is made here: if issued and taken are both 3, the worker
    // serves 4.
    if (e.issued <= e.taken)
        e.issued = e.taken + 1;
    e.taken = e.issued;
    return e.taken;
}

bool RequestLedger::givenUp(DeviceRequest request, Ticket ticket) const
{
    std::lock_guard lock(m_mutex);
    return entry(request).givenUp == ticket;
}

void RequestLedger::finish(DeviceRequest request, Ticket ticket, bool completed,
                           const std::function<void()> &handBack)
{
    std::lock_guard lock(m_mutex);
    Entry &e = entry(request);
    // Runs with the mutex held, so handBack must not call the ledger; a giveUp comes either before
    // this check or after the end is recorded.
    if (e.givenUp != ticket && handBack)
        handBack();
    e.ended = ticket;
    e.completed = completed;
}
