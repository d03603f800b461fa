// The cost of one window step during a request's wait: a worker thread asks the waiting window thread
// for 1,000 steps, each run with Qt::BlockingQueuedConnection as the device worker runs its status,
// progress and table-row steps, then completes the request. Items are steps, so the time per item is
// the round trip of one step: what every record of an archive read pays at least once.
#include "core/device/DeviceEvents.h"
#include "core/device/RequestAndWait.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int StepsPerRequest = 1000;

void BM_WindowStepsDuringOneWait(benchmark::State &state)
{
    DeviceEvents events;
    int ran = 0; // touched only by the steps, on this thread
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const std::array<NamedEvent *, 2> taken{&events.request(DeviceRequest::DataRd),
                                                &events.request(DeviceRequest::Terminate)};
        while (NamedEvent::waitAny(taken, NamedEvent::Infinite) == 0) {
            for (int i = 0; i < StepsPerRequest; ++i)
                QMetaObject::invokeMethod(
                    qApp, [&] { ++ran; }, Qt::BlockingQueuedConnection);
            events.completion(DeviceRequest::DataRd).set();
        }
    }));
    worker->start();
    for (auto _ : state) {
        if (RequestAndWait(events, DeviceRequest::DataRd) != RequestResult::Completed) {
            state.SkipWithError("the request did not complete");
            break;
        }
    }
    events.request(DeviceRequest::Terminate).set();
    worker->wait();
    if (ran != state.iterations() * StepsPerRequest)
        state.SkipWithError("a step did not run");
    state.SetItemsProcessed(state.iterations() * StepsPerRequest);
    state.counters["per_step"] = benchmark::Counter(
        StepsPerRequest, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_WindowStepsDuringOneWait)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The steps are queued to the application thread, which is this one.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
