#pragma once

#include "core/device/EventNamespace.h"
#include "core/device/NamedEvent.h"

#include <array>
#include <memory>

// The requests the worker serves, in the order of its wait list: when several are signalled at
// once, the lowest wins.
enum class DeviceRequest {
    DataRd,
    EEPROMRd,
    ScreenRd,
    MaterialsNamesRd,
    MaterialsNamesWr,
    MaterialsCoefRd,
    MaterialsCoefWr,
    Terminate,
};
constexpr int DeviceRequestCount = 8;
constexpr int ServedRequestCount = 7; // all but Terminate have a completion

// The fifteen named events of one program instance (eight requests, seven completions), and for
// each served request two private events: "failed" tells the requester that its request ended
// without completion, "cancel" asks the worker to give up waiting for the meter. "workerEnded"
// stays set once the worker has returned, so no requester waits for a worker that is gone.
class DeviceEvents
{
public:
    // The events take their names, and their lock, in `space`, which outlives them.
    explicit DeviceEvents(EventNamespace &space);

    NamedEvent &request(DeviceRequest r) { return *m_request[size_t(r)]; }
    NamedEvent &completion(DeviceRequest r) { return *m_completion[size_t(r)]; }
    NamedEvent &failed(DeviceRequest r) { return *m_failed[size_t(r)]; }
    NamedEvent &cancel(DeviceRequest r) { return *m_cancel[size_t(r)]; }
    NamedEvent &workerEnded() { return m_workerEnded; }

    // The eight request events in wait-list order.
    std::array<NamedEvent *, DeviceRequestCount> waitList();

private:
    std::array<std::unique_ptr<NamedEvent>, DeviceRequestCount> m_request;
    std::array<std::unique_ptr<NamedEvent>, ServedRequestCount> m_completion;
    std::array<std::unique_ptr<NamedEvent>, ServedRequestCount> m_failed;
    std::array<std::unique_ptr<NamedEvent>, ServedRequestCount> m_cancel;
    NamedEvent m_workerEnded;
};
