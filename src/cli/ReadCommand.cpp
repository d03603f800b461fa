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

namespace {

int usage(const char *problem)
{
    std::fprintf(stderr,
                 "hygo-cli read: %s\nUsage: hygo-cli read PROJECT.hygo [--lang ru|en] [--wait SECONDS] "
                 "[--usb-library PATH | --virtual-meter]\n",
                 problem);
    return 2;
}

} // namespace

int RunRead(const QStringList &args)
{
    const char *problem = nullptr;
    const std::optional<CommandLine> line = ParseCommandLine(args, {"--lang", "--wait"}, problem);
    if (!line)
        return usage(problem);
    const std::optional<quint8> lang = ParseLang(line->value(QStringLiteral("--lang"), QStringLiteral("en")));
    const std::optional<int> waitSeconds = ParseWait(*line);
    if (!lang || !waitSeconds)
        return usage("bad option value");
    SetLangIndex(*lang);
    const QString &project = line->project;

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
