#pragma once

#include "core/device/DeviceRequest.h"
#include "core/device/EventNamespace.h"
#include "core/device/NamedEvent.h"
#include "core/device/RequestLedger.h"

#include <array>
#include <memory>

// The fifteen named events of one program instance (eight requests, seven completions), and for
// each served request a private "failed" event that tells the requester that its request ended
// without completion. "workerEnded" stays set once the worker has returned, so no requester waits
// for a worker that is gone. The events wake the requester and the worker; the ledger numbers the
// requests, so that each side knows which request an end or a give-up is about.
class DeviceEvents
{
public:
    // The events take their names, and their lock, in `space`, which outlives them.
    explicit DeviceEvents(EventNamespace &space);

    NamedEvent &request(DeviceRequest r) { return *m_request[size_t(r)]; }
    NamedEvent &completion(DeviceRequest r) { return *m_completion[size_t(r)]; }
    NamedEvent &failed(DeviceRequest r) { return *m_failed[size_t(r)]; }
    NamedEvent &workerEnded() { return m_workerEnded; }
    RequestLedger &ledger() { return m_ledger; }

    // The eight request events in wait-list order.
    std::array<NamedEvent *, DeviceRequestCount> waitList();

private:
    std::array<std::unique_ptr<NamedEvent>, DeviceRequestCount> m_request;
    std::array<std::unique_ptr<NamedEvent>, ServedRequestCount> m_completion;
    std::array<std::unique_ptr<NamedEvent>, ServedRequestCount> m_failed;
    NamedEvent m_workerEnded;
    RequestLedger m_ledger;
};
