#include "ReadCommand.h"

#include "CommandLine.h"
#include "HeadlessSession.h"

#include "core/commands/ArchiveRead.h"
#include "core/device/ArchiveSummary.h"
#include "core/device/DeviceLink.h"
#include "core/device/DeviceMessages.h"
#include "core/device/DeviceView.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/lang/LangIndex.h"
#include "core/tables/ArchiveIntake.h"

#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

const TextPair NoMeterText{"Прибор не найден за %1 с", "No meter found within %1 s"};
const TextPair NotCompletedText{"Чтение из прибора не завершено", "Reading from the device did not complete"};

constexpr int ProgressWidth = 40;

// The worker's window steps for a terminal: the texts of the transaction are kept for the end, the
// progress is drawn on standard error when that is a terminal.
class TerminalDeviceView : public DeviceView, public ArchiveReadView
{
public:
    TerminalDeviceView()
        : m_bar(isatty(fileno(stderr)) != 0)
    {}

    void showStatus(const QString &text) override
    {
        if (text == DeviceMessageText(DeviceMessage::CheckConnection)) {
            if (!m_toldToConnect)
                line(text);
            m_toldToConnect = true;
            return;
        }
        keep(text);
    }
    void printError(const QString &text) override
    {
        progressHide();
        if (m_found)
            keep(text);
        else
            m_searchError = text;
    }
    void showSummary() override {}
    void progressStart() override
    {
        m_found = true;
        progressStep(0);
    }
    void progressStep(int percent) override
    {
        // Records come faster than a terminal needs redrawing: draw only when the figure changes.
        if (!m_bar || (m_drawn && percent == m_percent))
            return;
        m_percent = percent;
        const int filled = qBound(0, percent, 100) * ProgressWidth / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%%", QByteArray(filled, '#').constData(),
                     QByteArray(ProgressWidth - filled, ' ').constData(), percent);
        std::fflush(stderr);
        m_drawn = true;
    }
    void progressHide() override
    {
        if (m_drawn)
            std::fputs("\r\033[K", stderr);
        m_drawn = false;
    }
    QColor linkColour() const override { return m_link; }
    void setLinkColour(const QColor &colour) override { m_link = colour; }

    void line(const QString &text)
    {
        progressHide();
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
    // Every text the transaction showed, in order; empty when it showed none.
    const QStringList &texts() const { return m_texts; }
    // Why the last search for the meter failed.
    const QString &searchError() const { return m_searchError; }
    // The meter answered and the archive header is being read.
    bool found() const { return m_found; }

private:
    void keep(const QString &text)
    {
        if (m_texts.isEmpty() || m_texts.constLast() != text)
            m_texts << text;
    }

    bool m_bar;
    bool m_drawn = false;
    int m_percent = -1;
    bool m_toldToConnect = false;
    bool m_found = false;
    QStringList m_texts;
    QString m_searchError;
    QColor m_link;
};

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
    if (outcome.result == RequestResult::Cancelled) {
        if (!device.searchError().isEmpty())
            device.line(device.searchError());
        device.line(NoMeterText.text().arg(waitSeconds));
    } else if (device.texts().isEmpty()) {
        device.line(NotCompletedText.text());
    } else {
        for (const QString &text : device.texts())
            device.line(text);
    }
    return 1;
}
