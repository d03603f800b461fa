#pragma once

#include "core/device/DeviceEvents.h"

#include <functional>

enum class RequestResult {
    Completed, // the completion event came; the shared data holds the result
    Failed,    // the request ended without completion; the reason is on the status line
    Cancelled, // the requester gave up; nothing of the request is left to arrive
};

// Window thread: signals the request and waits for its end in 1 ms slices while the window
// processes its messages (the worker's window steps run inside them). cancelRequested is asked
// after each slice; once it says yes, a request the worker has not taken is withdrawn, and one it
// serves is given up at its next search for the meter.
RequestResult RequestAndWait(DeviceEvents &events, DeviceRequest request,
                             const std::function<bool()> &cancelRequested = {});
