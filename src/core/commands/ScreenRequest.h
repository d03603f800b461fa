#pragma once

#include "core/device/RequestAndWait.h"

#include <functional>

struct ScreenArea;

// The worker's one screen request, which all the screen captures of a front end share: it lends a
// capture's area to the worker for one exchange, and only one capture reads at a time, since the
// worker has one screen request. Window thread only.
class ScreenRequest
{
public:
    // Hands the area to the worker and waits for the screen request; `cancel` gives up a search
    // for the meter.
    using Exchange = std::function<RequestResult(ScreenArea &area, const std::function<bool()> &cancel)>;

    explicit ScreenRequest(Exchange exchange);
    ScreenRequest(const ScreenRequest &) = delete;
    ScreenRequest &operator=(const ScreenRequest &) = delete;

    // The exchange; fails at once while another one is under way.
    RequestResult exchange(ScreenArea &area, const std::function<bool()> &cancel);
    bool busy() const { return m_busy; }

private:
    Exchange m_exchange;
    bool m_busy = false;
};
