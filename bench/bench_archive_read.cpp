// The whole archive read through the virtual meter library, as hygo-cli read and Ctrl+R run it: the
// core's ArchiveRead takes its undo step and has the worker read the meter's archive into a fresh
// project through the archive intake. The link and its worker start once per run (the library load is
// not timed); each iteration makes a new project, not timed, and times the command from its start to
// its end. That includes the fixed pauses of
// every read (300 ms after the meter is opened, 50 ms for the archive header, 100 ms for the names
// table), which the run of one record shows alone; the difference to the full meter is the cost of
// its records.
#include "support/ScriptedPrompts.h"

#include "core/commands/ArchiveRead.h"
#include "core/device/DeviceEvents.h"
#include "core/device/DeviceLink.h"
#include "core/device/DeviceView.h"
#include "core/device/EventNamespace.h"
#include "core/device/RequestAndWait.h"
#include "core/device/USBState.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/records/MeterRecord.h"
#include "core/shell/ShellHooks.h"
#include "core/tables/ArchiveIntake.h"
#include "core/tables/HeadlessView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>

namespace {

// Valid records with distinct numbers; every seventh is a calibration record.
QByteArray archive(int count)
{
    QByteArray all;
    for (int i = 1; i <= count; ++i) {
        MeterRecord r{};
        r.Number = quint32(i);
        r.Year = 24;
        r.Month = quint8(1 + i % 12);
        r.Day = quint8(1 + i % 28);
        r.MaterialGroup = quint8(i % 7);
        r.Value = qint16(i % 1000);
        r.AverageCount = 1;
        r.AuxReading1 = r.AuxReading2 = 0xFFFF;
        r.Check = recordCheck(&r);
        all.append(reinterpret_cast<const char *>(&r), sizeof r);
    }
    return all;
}

// The meter's state folder, named to the library through the environment as a tester does.
struct MeterState
{
    explicit MeterState(int records, int latencyMs = 0, bool connected = true)
    {
        write(QStringLiteral("archive.bin"), archive(records));
        write(QStringLiteral("meter.ini"),
              "[Meter]\nTimeoutMs=100\nLatencyMs=" + QByteArray::number(latencyMs) +
                  "\nConnected=" + (connected ? "Y" : "N") + "\n");
        qputenv("HYGO_VIRTUAL_METER", dir.path().toLocal8Bit());
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::abort();
    }
    QTemporaryDir dir;
};

// A new, empty project with no window, as hygo-cli read makes one.
struct Project
{
    Project()
    {
        view.setStore(&store);
        store.setTempFolder(tmp.path());
        if (!store.createProject(tmp.filePath(QStringLiteral("read.hygo"))))
            std::abort();
    }
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    TextCatalogue texts{LangEnglish};
    HeadlessView view{texts};
    ProjectStore store{prompts, view, texts};
};

// The worker's window steps land here and are dropped, as a terminal without a progress bar does.
class SilentDevice : public DeviceView, public ArchiveReadView
{
public:
    std::function<void()> searchFailed; // on the window thread, when the meter was not found

    void showStatus(const QString &) override {}
    void printError(const QString &) override
    {
        if (searchFailed)
            searchFailed();
    }
    void showSummary() override {}
    void progressStart() override {}
    void progressStep(int) override {}
    void progressHide() override {}
    QColor linkColour() const override { return m_link; }
    void setLinkColour(const QColor &colour) override { m_link = colour; }

private:
    QColor m_link;
};

// One read into a new project through the link, as hygo-cli read runs it; the link's intake
// callbacks file into `intake`.
struct ReadIntoNewProject
{
    ReadIntoNewProject(DeviceLink &link, SilentDevice &device)
        : read(
              project->store, project->view, intake,
              [&link](DeviceRequest request, const std::function<bool()> &cancel) {
                  return link.request(request, cancel);
              },
              device)
    {}
    std::unique_ptr<Project> project = std::make_unique<Project>();
    ArchiveIntake intake{project->store, nullptr};
    ArchiveRead read;
};

void BM_ArchiveRead(benchmark::State &state)
{
    const int records = int(state.range(0));
    MeterState meter(records);
    const TextCatalogue texts(LangEnglish);
    SilentDevice device;
    ArchiveIntake *intake = nullptr; // the one of the current iteration; set before each request
    DeviceLink link(device, texts, QStringLiteral(VIRTUAL_METER_LIBRARY), USBThreadTiming{0, 250});
    link.setIntake([&](const MeterRecord &record,
                       const MaterialNamesTableData &names) { intake->intakeRecord(record, names); },
                   [&] { intake->open(); });
    link.start();
    for (auto _ : state) {
        state.PauseTiming();
        auto current = std::make_unique<ReadIntoNewProject>(link, device);
        intake = &current->intake;
        state.ResumeTiming();

        const ArchiveReadResult outcome = current->read.run(QString());

        state.PauseTiming();
        const IntakeCounts &c = outcome.counts;
        if (outcome.result != RequestResult::Completed || c.AddW + c.AddGrad != quint32(records)) {
            state.SkipWithError("the read did not file every record");
            break;
        }
        current.reset();
        state.ResumeTiming();
    }
    state.counters["per_record"] = benchmark::Counter(records, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

// Cancel during an archive read, from the click to the command's return, whatever the meter's latency:
// the read's wait ends at once and the worker drops the rest of the read in the background (waited
// for, not timed, before the next iteration). The argument is the meter's latency per transfer in ms;
// the click comes once three records are in (300 records and the names table take seconds at 200 ms).
// With -1 no meter is plugged in, and the click comes once the worker has searched for it.
void BM_CancelDuringArchiveRead(benchmark::State &state)
{
    const int latencyMs = int(state.range(0));
    const bool plugged = latencyMs >= 0;
    MeterState meter(300, qMax(0, latencyMs), plugged);
    const TextCatalogue texts(LangEnglish);
    SilentDevice device;
    DeviceLink link(device, texts, QStringLiteral(VIRTUAL_METER_LIBRARY), USBThreadTiming{0, 250});
    bool clicked = false;
    QElapsedTimer sinceClick;
    const auto click = [&] {
        if (!clicked) {
            clicked = true;
            sinceClick.start();
        }
    };
    ArchiveIntake *intake = nullptr; // the one of the current iteration, which the worker outlives
    std::atomic<int> delivered = 0;
    double workerFreeMs = 0;
    link.setIntake(
        [&](const MeterRecord &record, const MaterialNamesTableData &names) {
            intake->intakeRecord(record, names);
            if (++delivered == 3)
                QMetaObject::invokeMethod(qApp, click, Qt::QueuedConnection);
        },
        [&] { intake->open(); });
    if (!plugged)
        device.searchFailed = click;
    link.start();
    for (auto _ : state) {
        ReadIntoNewProject current(link, device);
        intake = &current.intake;
        clicked = false;
        delivered = 0;

        const ArchiveReadResult outcome = current.read.run(QString(), [&] { return clicked; });
        state.SetIterationTime(double(sinceClick.nsecsElapsed()) / 1e9);

        if (!outcome.cancelled) {
            state.SkipWithError("the read was not cancelled");
            break;
        }
        // The intake goes with this iteration: the worker must have let go of the read first. How long
        // that takes after the click is what a next request waits.
        QElapsedTimer waited;
        waited.start();
        while (link.workerState() != StateIdle && !waited.hasExpired(60000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        workerFreeMs += double(sinceClick.elapsed());
    }
    state.counters["worker_free_ms"] = benchmark::Counter(workerFreeMs, benchmark::Counter::kAvgIterations);
}

// The close sequence during an archive read: from the worker's terminate signal to its end, while
// the records come in (a meter that takes 2 ms a transfer; the whole archive would take seconds). The
// close sequence waits WorkerEndTimeoutMs for this before it gives the worker up.
void BM_CloseDuringArchiveRead(benchmark::State &state)
{
    MeterState meter(2500, 2);
    const TextCatalogue texts(LangEnglish);
    SilentDevice device;
    for (auto _ : state) {
        DeviceLink link(device, texts, QStringLiteral(VIRTUAL_METER_LIBRARY), USBThreadTiming{0, 250});
        ShellHooks hooks;
        link.installHooks(hooks);
        std::atomic<int> records = 0;
        bool ended = false;
        // Closed from inside the read's wait once a hundred records are in, as a click on the
        // window's close button comes.
        link.setIntake(
            [&](const MeterRecord &, const MaterialNamesTableData &) {
                if (++records != 100)
                    return;
                QMetaObject::invokeMethod(
                    qApp,
                    [&] {
                        QElapsedTimer clock;
                        clock.start();
                        hooks.signalTerminate();
                        ended = hooks.waitWorker(60000);
                        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
                    },
                    Qt::QueuedConnection);
            },
            {});
        link.start();
        link.request(DeviceRequest::DataRd);
        if (!ended || records >= 2500) {
            state.SkipWithError("the worker did not end during the read");
            break;
        }
        hooks.closeMyEvents();
    }
}

// The cost of one window step during a request's wait: a worker thread asks the waiting window thread
// for 1,000 steps, each run with Qt::BlockingQueuedConnection as the device worker runs its status,
// progress and table-row steps, then completes the request. The time per step is the round trip of
// one step: what every record of an archive read pays at least once.
constexpr int StepsPerRequest = 1000;

void BM_WindowStepsDuringOneWait(benchmark::State &state)
{
    EventNamespace eventSpace;
    DeviceEvents events(eventSpace);
    int ran = 0; // touched only by the steps, on this thread
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const std::array<NamedEvent *, 2> taken{&events.request(DeviceRequest::DataRd),
                                                &events.request(DeviceRequest::Terminate)};
        while (NamedEvent::waitAny(taken, NamedEvent::Infinite) == 0) {
            const RequestLedger::Ticket ticket = events.ledger().take(DeviceRequest::DataRd);
            for (int i = 0; i < StepsPerRequest; ++i)
                QMetaObject::invokeMethod(
                    qApp, [&] { ++ran; }, Qt::BlockingQueuedConnection);
            events.ledger().finish(DeviceRequest::DataRd, ticket, true, {});
            events.completion(DeviceRequest::DataRd).set();
        }
    }));
    worker->start();
    for (auto _ : state) {
        if (requestAndWait(events, DeviceRequest::DataRd) != RequestResult::Completed) {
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

BENCHMARK(BM_ArchiveRead)->Arg(1)->Arg(2500)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancelDuringArchiveRead)
    ->Arg(0)
    ->Arg(40)
    ->Arg(200)
    ->Arg(-1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseDuringArchiveRead)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowStepsDuringOneWait)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The window steps are queued to the application thread, which is this one.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
