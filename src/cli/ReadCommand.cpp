#include "ReadCommand.h"

#include "CommandLine.h"
#include "HeadlessSession.h"
#include "MeterSession.h"

#include "core/commands/ArchiveRead.h"
#include "core/device/ArchiveSummary.h"
#include "core/lang/LangIndex.h"
#include "core/tables/ArchiveIntake.h"

#include <QFileInfo>

#include <cstdio>

int runRead(const QStringList &args)
{
    CommandLine line("read",
                     "PROJECT.hygo [--lang ru|en] [--wait SECONDS] [--usb-library PATH | --virtual-meter]",
                     "Read the meter's archive into the project (created when missing) and save it. Exit 0 "
                     "read, 1 failed (what was filed is saved).");
    line.addPositional("PROJECT.hygo", "The project file.");
    line.addLang();
    line.addMeterOptions();
    if (const std::optional<int> done = line.parse(args))
        return *done;
    const std::optional<QString> file = line.file("no project file");
    const std::optional<quint8> lang = file ? line.lang() : std::nullopt;
    const std::optional<int> waitSeconds = lang ? line.wait() : std::nullopt;
    if (!waitSeconds)
        return 2;
    setLangIndex(*lang);
    const QString &project = *file;

    HeadlessSession session;
    if (!session.valid())
        return 1;
    ProjectStore &store = session.store();
    // The store says on standard error why a project could not be opened or made.
    if (!(QFileInfo::exists(project) ? store.openProject(project) : store.createProject(project)))
        return 1;

    TerminalDeviceView device;
    ArchiveIntake intake(store, nullptr);
    ArchiveReadResult outcome;
    {
        MeterSession meter(device, *waitSeconds, [&](DeviceLink &link) {
            link.setIntake([&](const MeterRecord &record) { intake.intakeRecord(record); });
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

    // What was filed is kept, also after a failure.
    const bool saved = !store.isModified() || session.save(project);
    if (outcome.result != RequestResult::Completed)
        return reportMeterFailure(device, outcome.result, *waitSeconds);
    std::printf("%s\n", archiveSummaryText(outcome.counts).toUtf8().constData());
    return saved && !outcome.writeFailed ? 0 : 1;
}
