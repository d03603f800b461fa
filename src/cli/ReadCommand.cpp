#include "ReadCommand.h"

#include "CommandArguments.h"
#include "HeadlessSession.h"
#include "MeterSession.h"

#include "core/commands/ArchiveRead.h"
#include "core/device/ArchiveSummary.h"
#include "core/tables/ArchiveIntake.h"

#include <QFileInfo>

#include <cstdio>

int RunRead(CommandLine &line)
{
    const std::optional<QString> file = line.file("no project file");
    const std::optional<int> waitSeconds = file ? ParseMeterArguments(line) : std::nullopt;
    if (!waitSeconds)
        return 2;
    const QString &project = *file;

    HeadlessSession session;
    if (!session.valid())
        return 1;
    ProjectStore &store = session.store();
    // The store says on standard error why a project could not be opened or made.
    if (!(QFileInfo::exists(project) ? store.OpenProject(project) : store.CreateProject(project)))
        return 1;

    TerminalDeviceView device;
    ArchiveIntake intake(store, nullptr);
    ArchiveReadResult outcome;
    {
        MeterSession meter(device, *waitSeconds, [&](DeviceLink &link) {
            link.setIntake([&](const MeterRecord &record) { intake.IntakeRecord(record); });
        });
        ArchiveRead read(
            store, session.view(), intake,
            [&](DeviceRequest request, const std::function<bool()> &cancel) {
                return meter.link().request(request, cancel);
            },
            device);
        outcome = read.ActionGaugeReadExecute(QString(), meter.giveUp());
    }
    device.progressHide();

    // What was filed is kept, also after a failure.
    const bool saved = !store.Modified() || session.save(project);
    if (outcome.result != RequestResult::Completed)
        return ReportMeterFailure(device, outcome.result, *waitSeconds);
    std::printf("%s\n", ArchiveSummaryText(outcome.counts).toUtf8().constData());
    return saved && !outcome.writeFailed ? 0 : 1;
}
