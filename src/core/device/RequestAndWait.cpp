#include "core/device/RequestAndWait.h"

#include <QCoreApplication>

RequestResult RequestAndWait(DeviceEvents &events, DeviceRequest request,
                             const std::function<bool()> &cancelRequested)
{
    // A cancel left from a request that completed before the worker saw it must not hit this one.
    events.cancel(request).reset();
    events.request(request).set();
    bool cancelled = false;
    for (;;) {
        switch (NamedEvent::waitAny(
            {&events.completion(request), &events.failed(request), &events.workerEnded()}, 1)) {
        case 0: return RequestResult::Completed;
        case 1: return cancelled ? RequestResult::Cancelled : RequestResult::Failed;
        case 2:
            events.request(request).reset();
            return cancelled ? RequestResult::Cancelled : RequestResult::Failed;
        default: break;
        }
        QCoreApplication::processEvents();
        if (!cancelled && cancelRequested && cancelRequested()) {
            cancelled = true;
            if (events.request(request).reset())
                return RequestResult::Cancelled;
            events.cancel(request).set();
        }
    }
}
