#include "ReadCommand.h"

#include "CommandLine.h"
#include "HeadlessSession.h"

#include "core/device/ArchiveSummary.h"
#include "core/device/DeviceLink.h"
#include "core/device/DeviceMessages.h"
#include "core/device/DeviceView.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/lang/LangIndex.h"
#include "core/tables/ArchiveIntake.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

const TextPair NoMeterText{"Прибор не найден за %1 с", "No meter found within %1 s"};
const TextPair NotCompletedText{"Чтение из прибора не завершено", "Reading from the device did not complete"};

constexpr int ProgressWidth = 40;

// The worker's window steps for a terminal: the status texts are kept for the end, the progress
// is drawn on standard error when that is a terminal.
class TerminalDeviceView : public DeviceView
{
public:
    TerminalDeviceView()
        : m_bar(isatty(fileno(stderr)) != 0)
    {}

    void showStatus(const QString &text) override
    {
        if (text == DeviceMessageText(DeviceMessage::CheckConnection) && !m_toldToConnect) {
            m_toldToConnect = true;
            line(text);
        }
        m_status = text;
    }
    void printError(const QString &text) override
    {
        progressHide();
        m_status = text;
    }
    void showSummary() override
    {
        m_summary = ArchiveSummaryText();
        m_status = m_summary;
    }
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
    const QString &status() const { return m_status; }
    const QString &summary() const { return m_summary; }
    // The meter answered and the archive header is being read.
    bool found() const { return m_found; }

private:
    bool m_bar;
    bool m_drawn = false;
    int m_percent = -1;
    bool m_toldToConnect = false;
    bool m_found = false;
    QString m_status;
    QString m_summary;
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
    if (!(QFileInfo::exists(project) ? store.OpenProject(project) : store.CreateProject(project)))
        return 1;

    TerminalDeviceView device;
    ArchiveIntake intake(store, nullptr);
    RequestResult result;
    {
        DeviceLink link(device, UsbLibraryFile(), USBThreadTiming{0, 250});
        link.setIntake([&](const MeterRecord &record) { intake.IntakeRecord(record); });
        link.start();
        intake.begin();
        // The wait bounds the search for the meter; a download that has begun runs to its end.
        const QDeadlineTimer deadline(qint64(waitSeconds) * 1000);
        result =
            link.request(DeviceRequest::DataRd, [&] { return !device.found() && deadline.hasExpired(); });
    }
    device.progressHide();

    // What was filed is kept, also after a failure.
    const bool saved = !store.Modified() || store.SaveProject(project);
    if (result == RequestResult::Completed) {
        std::printf("%s\n", device.summary().toUtf8().constData());
        return saved ? 0 : 1;
    }
    if (result == RequestResult::Cancelled)
        device.line(NoMeterText.text().arg(waitSeconds));
    else
        device.line(device.status().isEmpty() ||
                            device.status() == DeviceMessageText(DeviceMessage::CheckConnection)
                        ? NotCompletedText.text()
                        : device.status());
    return 1;
}
