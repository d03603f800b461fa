#pragma once

#include "core/device/DeviceRequest.h"

#include <QtGlobal>

#include <array>
#include <functional>
#include <mutex>
#include <optional>

// Numbers each request, so that its requester and the worker agree on which one is meant: a
// requester gives up only its own request, and the end of a request given up never ends the next
// one, whatever the request's events still hold. The events wake the two sides; the ledger says
// what happened. One requester of a request at a time; both threads, every call short.
class RequestLedger
{
public:
    using Ticket = quint64;
    enum class End { Running, Completed, Failed };

    // Requester, just before it signals the request: the request's ticket.
    Ticket issue(DeviceRequest request);
    // Requester: gives up the request the worker has taken (one it has not taken is withdrawn by
    // resetting its event instead).
    void giveUp(DeviceRequest request, Ticket ticket);
    // Requester: whether and how the request has ended.
    End end(DeviceRequest request, Ticket ticket) const;

    // Worker, having consumed the request's event: the ticket it serves. An event signalled
    // without a ticket of its own (by a test, say) gets a new one.
    Ticket take(DeviceRequest request);
    // Worker: the requester gave the request up.
    bool givenUp(DeviceRequest request, Ticket ticket) const;
    // Worker: the request has ended. handBack (the received material tables) runs first, unless the
    // requester has given the request up: decided under the ledger's lock, so that what is handed
    // back reaches only a requester that still waits for it.
    void finish(DeviceRequest request, Ticket ticket, bool completed, const std::function<void()> &handBack);

private:
    struct Entry
    {
        Ticket issued = 0;
        Ticket taken = 0;
        Ticket givenUp = 0;
        Ticket ended = 0;
        bool completed = false;
    };

    Entry &entry(DeviceRequest request) { return m_entries[size_t(request)]; }
    const Entry &entry(DeviceRequest request) const { return m_entries[size_t(request)]; }

    mutable std::mutex m_mutex;
    std::array<Entry, ServedRequestCount> m_entries;
};
