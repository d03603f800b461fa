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
    RequestLedger &ledger = events.ledger();
    QEventLoop loop; // gives this thread an event dispatcher if it has none yet
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // Watched from before the request goes out; the dispatcher keeps a wake-up that comes before the
    // sleep, so an end between the look at the ledger and the sleep is not lost.
    const NamedEventWatch wake({&completion, &failed, &workerEnded}, [dispatcher] { dispatcher->wakeUp(); });

    const RequestLedger::Ticket ticket = ledger.issue(request);
    events.request(request).set();
    bool cancelled = false;
    const auto givenUpOr = [&](RequestResult result) {
        return cancelled ? RequestResult::Cancelled : result;
    };
    for (;;) {
        // The end events only wake this wait; one may be left from a request given up before.
        completion.reset();
        failed.reset();
        switch (ledger.end(request, ticket)) {
        case RequestLedger::End::Completed: return RequestResult::Completed;
        case RequestLedger::End::Failed: return givenUpOr(RequestResult::Failed);
        case RequestLedger::End::Running: break;
        }
        if (workerEnded.isSet()) {
            events.request(request).reset();
            return givenUpOr(RequestResult::Failed);
        }
        if (!cancelled && cancelRequested && cancelRequested()) {
            cancelled = true;
            if (events.request(request).reset())
                return RequestResult::Cancelled;
            ledger.giveUp(request, ticket);
            if (droppedInBackground(request))
                return RequestResult::Cancelled;
        }
        // Sleeps until an event comes: a window step of the worker, a timer, input, or a wake-up.
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}
