#include "core/device/RequestAndWait.h"

#include "core/device/NamedEventWatch.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

RequestResult requestAndWait(DeviceEvents &events, DeviceRequest request,
                             const std::function<bool()> &cancelRequested)
{
    NamedEvent &completion = events.completion(request);
    NamedEvent &failed = events.failed(request);
    NamedEvent &workerEnded = events.workerEnded();
    QEventLoop loop; // gives this thread an event dispatcher if it has none yet
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // Watched from before the request goes out; the dispatcher keeps a wake-up that comes before the
    // sleep, so an end between the look at the events and the sleep is not lost.
    const NamedEventWatch wake({&completion, &failed, &workerEnded}, [dispatcher] { dispatcher->wakeUp(); });

    // A cancel left from a request that completed before the worker saw it must not hit this one.
    events.cancel(request).reset();
    events.request(request).set();
    bool cancelled = false;
    for (;;) {
        switch (NamedEvent::waitAny({&completion, &failed, &workerEnded}, 0)) {
        case 0: return RequestResult::Completed;
        case 1: return cancelled ? RequestResult::Cancelled : RequestResult::Failed;
        case 2:
            events.request(request).reset();
            return cancelled ? RequestResult::Cancelled : RequestResult::Failed;
        default: break;
        }
        if (!cancelled && cancelRequested && cancelRequested()) {
            cancelled = true;
            if (events.request(request).reset())
                return RequestResult::Cancelled;
            events.cancel(request).set();
        }
        // Sleeps until an event comes: a window step of the worker, a timer, input, or a wake-up.
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}
