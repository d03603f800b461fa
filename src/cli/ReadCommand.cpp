#include "ReadCommand.h"

#include "CommandLine.h"
#include "HeadlessSession.h"
#include "TerminalDeviceView.h"

#include "core/commands/ArchiveRead.h"
#include "core/device/ArchiveSummary.h"
#include "core/device/DeviceLink.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/lang/LangIndex.h"
#include "core/tables/ArchiveIntake.h"

#include <QFileInfo>
#include <QTimer>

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
    bool number = false;
    const int waitSeconds = line->value(QStringLiteral("--wait"), QStringLiteral("30")).toInt(&number);
    if (!lang || !number || waitSeconds < 0 || waitSeconds > 24 * 3600)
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
        DeviceLink link(device, UsbLibraryFile(), USBThreadTiming{0, 250});
        link.setIntake([&](const MeterRecord &record) { intake.IntakeRecord(record); });
        link.start();
        // The wait bounds the search for the meter; a download that has begun runs to its end. The
        // timer wakes the wait when the time is up.
        bool timeUp = false;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [&] { timeUp = true; });
        deadline.start(std::chrono::seconds(waitSeconds));
        ArchiveRead read(
            store, session.view(), intake,
            [&](DeviceRequest request, const std::function<bool()> &cancel) {
                return link.request(request, cancel);
            },
            device);
        outcome = read.ActionGaugeReadExecute(QString(), [&] { return timeUp && !device.found(); });
    }
    device.progressHide();

    // What was filed is kept, also after a failure.
    const bool saved = !store.Modified() || store.SaveProject(project);
    if (outcome.result == RequestResult::Completed) {
        std::printf("%s\n", ArchiveSummaryText(outcome.counts).toUtf8().constData());
        return saved ? 0 : 1;
    }
    device.reportFailure(outcome.result, waitSeconds);
    return 1;
}
