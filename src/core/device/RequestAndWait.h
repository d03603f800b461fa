#pragma once

#include "core/device/DeviceEvents.h"

#include <functional>

enum class RequestResult {
    Completed, // the completion event came; the shared data holds the result
    Failed,    // the request ended without completion; the reason is on the status line
    Cancelled, // the requester gave up; nothing of the request is left to arrive
};

// Window thread: signals the request and sleeps in the thread's event loop until the request ends,
// running the thread's events meanwhile (the worker's window steps among them). The worker's completion, its
// failure and its end wake the sleep at once; the ledger tells this request's end from the end of one given
// up before it. cancelRequested is asked when the wait begins and each time the sleep wakes; once it says
// yes, a request the worker has not taken is withdrawn, and one it serves is given up: an archive read at
// once (the worker drops it in the background, droppedInBackground), another request at the worker's next
// search for the meter. A click on a Cancel button is itself an event and wakes the sleep; a cancel that
// depends on time alone must arrange its own wake-up, such as a QTimer.
RequestResult requestAndWait(DeviceEvents &events, DeviceRequest request,
                             const std::function<bool()> &cancelRequested = {});
