// The meter's replies to the nine commands. The first input byte picks the request (the archive read
// sends four commands, each other request one); the rest is the reply stream. The worker runs on
// this thread, so its window steps run at once, and the received records go through the archive
// intake into a project's working files and table rows, the screen reply into its picture.
#include "FuzzStore.h"
#include "FuzzTransport.h"

#include "support/RecordingDeviceView.h"

#include "core/device/EventNamespace.h"
#include "core/device/ScreenArea.h"
#include "core/device/ScreenImage.h"
#include "core/device/USBThread.h"
#include "core/materials/MaterialTables.h"
#include "core/tables/ArchiveIntake.h"
#include "core/tables/TableRows.h"

#include <QFile>

namespace {

// Runs the worker's loop on the calling thread, which the worker then takes for its window thread.
class InlineWorker : public USBThread
{
public:
    using USBThread::USBThread;
    void serve() { run(); }
};

class TableRowsView : public IntakeView
{
public:
    explicit TableRowsView(HeadlessView &view)
        : m_view(view)
    {}
    void addMoistureRow(const MeasurementW &m) override
    {
        ::addMoistureRow(m_view.m_moistureTable, m, LangEnglish);
    }
    void addCalibrationRow(const MeasurementGrad &m) override
    {
        ::addCalibrationRow(m_view.m_calibrationTable, m, LangEnglish);
    }

private:
    HeadlessView &m_view;
};

struct Rig : FuzzStore
{
    TableRowsView rows{view};
    ArchiveIntake intake{store, &rows};
    ScreenArea screen;
    QString project = file("meter.hygo");
};

Rig &rig()
{
    return fuzzRig<Rig>();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    Rig &r = rig();
    const auto request = DeviceRequest(data[0] % ServedRequestCount);
    QFile::remove(r.project);
    if (!r.store.createProject(r.project))
        abort();
    clearGrid(r.view.m_moistureTable);
    clearGrid(r.view.m_calibrationTable);
    r.intake.begin();
    r.screen = ScreenArea();

    EventNamespace eventSpace;
    DeviceEvents events(eventSpace);
    FuzzTransport usb(events, fuzzBytes(data + 1, size - 1));
    RecordingDeviceView view;
    InlineWorker worker(events, usb, view, r.texts, USBThreadTiming{0, 0, 0});
    worker.setIntake([&r](const MeterRecord &record,
                          const MaterialNamesTableData &names) { r.intake.intakeRecord(record, names); },
                     [&r] { r.intake.open(); });
    worker.setEepromFile(FuzzStore::file("EEPROM.bin"));
    worker.setScreenArea(&r.screen);
    events.request(request).set();
    worker.serve();

    if (request == DeviceRequest::ScreenRd && events.completion(request).reset()) {
        switch (screenKindOfLength(r.screen.ScreenLength)) {
        case ScreenKind::Mono:
            drawMono(decodeMono(r.screen.ScreenBuffer.data()), Qt::black, Qt::white, false);
            break;
        case ScreenKind::Colour: drawColour(r.screen.ScreenBuffer.data(), false); break;
        case ScreenKind::None: break;
        }
    }
    return 0;
}
