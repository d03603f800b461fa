#include "ReadCommand.h"

#include "CliTexts.h"
#include "CommandArguments.h"
#include "HeadlessSession.h"
#include "MeterSession.h"
#include "WriterLock.h"

#include "core/app/ProgramEnvironment.h"
#include "core/commands/ArchiveRead.h"
#include "core/device/ArchiveSummary.h"
#include "core/tables/ArchiveIntake.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

int runRead(CommandLine &line)
{
    const std::optional<QString> file = line.file(CliTexts::NoProjectFile);
    const std::optional<int> waitSeconds = file ? parseMeterArguments(line) : std::nullopt;
    const std::optional<int> waitLock = waitSeconds ? line.waitLock() : std::nullopt;
    if (!waitLock)
        return 2;
    const QString &project = *file;

    // Held from before the project is read until after it is saved: no other writer's change falls
    // between.
    const std::unique_ptr<ProjectLock> lock =
        lockForWriting(project, *waitLock, line.environment().language());
    if (!lock)
        return 1;

    HeadlessSession session(line.environment().texts());
    if (!session.valid())
        return 1;
    ProjectStore &store = session.store();
    const bool existed = QFileInfo::exists(project);
    // The store says on standard error why a project could not be opened or made.
    if (!(existed ? store.openProject(project) : store.createProject(project)))
        return 1;

    TerminalDeviceView device(line.environment().texts());
    ArchiveIntake intake(store, nullptr);
    ArchiveReadResult outcome;
    {
        MeterSession meter(line.environment(), device, *waitSeconds, [&](DeviceLink &link) {
            link.setIntake([&](const MeterRecord &record,
                               const MaterialNamesTableData &names) { intake.intakeRecord(record, names); },
                           [&] { intake.open(); });
        });
        ArchiveRead read(
            store, session.view(), intake,
            [&](DeviceRequest request, const std::function<bool()> &cancel) {
                return meter.link().request(request, cancel);
            },
            device);
        outcome = read.run(QString(), meter.giveUp());
    }
    device.progressHide();

    // What was filed is kept, also after a failure; a project that this read made and filed nothing
    // into is not left behind empty.
    const bool filed = store.isModified();
    const bool saved = !filed || session.save(project);
    if (outcome.result != RequestResult::Completed) {
        if (!existed && !filed)
            QFile::remove(project);
        return reportMeterFailure(device, outcome.result, *waitSeconds);
    }
    if (!saved || outcome.writeFailed)
        return 1;
    std::printf("%s\n",
                archiveSummaryText(outcome.counts, line.environment().language()).toUtf8().constData());
    return 0;
}
