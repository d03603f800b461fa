#include "WatchCommand.h"

#include "CliTexts.h"
#include "CommandLine.h"
#include "HeadlessSession.h"
#include "Interruption.h"
#include "TerminalDeviceView.h"
#include "WriterLock.h"

#include "core/app/ProgramEnvironment.h"
#include "core/commands/ArchiveRead.h"
#include "core/device/ArchiveSummary.h"
#include "core/device/DeviceLink.h"
#include "core/tables/ArchiveIntake.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

// The terminal's view, which also tells the station that the USB library could not be loaded: no
// meter can ever be found then, and waiting for one would be waiting for ever.
class StationView : public TerminalDeviceView
{
public:
    StationView(const TextCatalogue &texts, std::function<void()> libraryFailed)
        : TerminalDeviceView(texts)
        , m_libraryFailed(std::move(libraryFailed))
    {}
    void showLibraryFailure(const QString &text) override
    {
        const bool first = !libraryFailed();
        TerminalDeviceView::showLibraryFailure(text);
        if (first)
            m_libraryFailed();
    }

private:
    std::function<void()> m_libraryFailed;
};

// The station: waits for the meter, reads each plug-in into the project and saves it, holding the
// project's lock only meanwhile, so the window may open the project between two plug-ins.
class Station
{
public:
    Station(CommandLine &line, const QString &project, int waitLock)
        : m_line(line)
        , m_project(project)
        , m_waitLock(waitLock)
        , m_device(line.environment().texts(), [this] { QTimer::singleShot(0, [this] { endForLibrary(); }); })
        , m_link(m_device, line.environment().texts(), line.environment().usbLibraryFile(),
                 USBThreadTiming{0, 250})
    {
        m_link.setIntake(
            [this](const MeterRecord &record, const MaterialNamesTableData &names) {
                if (m_intake)
                    m_intake->intakeRecord(record, names);
            },
            [this] {
                if (m_intake)
                    m_intake->open();
            });
        m_link.setPresenceWatch(PresenceWatch::Auto);
        QObject::connect(&m_link.presence(), &MeterPresence::changed, [this](bool present, bool first) {
            if (!present && first)
                sayWaiting();
            // Read from the event loop, not from inside the report.
            if (present && !m_reading)
                QTimer::singleShot(0, [this] { readOnce(); });
        });
    }

    // Runs until a signal, or after one read with once; the exit status.
    int run(bool once)
    {
        m_once = once;
        m_link.start();
        m_loop.exec();
        return m_status;
    }
    void stop() { m_loop.quit(); }

private:
    void endForLibrary()
    {
        m_device.reportFailure(RequestResult::Cancelled, 0);
        m_status = 1;
        m_loop.quit();
    }

    void sayWaiting()
    {
        std::fprintf(stderr, "%s\n",
                     CliTexts::WaitingForMeter[m_line.environment().language()].toUtf8().constData());
    }

    void readOnce()
    {
        if (Interruption::signal() != 0 || m_reading)
            return;
        m_reading = true;
        const bool ok = readAndSave();
        m_reading = false;
        if (!ok) {
            m_status = 1;
            m_loop.quit();
        } else if (m_once || Interruption::signal() != 0) {
            m_loop.quit();
        } else {
            sayWaiting();
        }
    }

    // False when the project could not be opened, made or saved: the station cannot go on.
    bool readAndSave()
    {
        const quint8 lang = m_line.environment().language();
        // Held from the opening to the save of this read only: the window may have the project open
        // between two plug-ins.
        const std::unique_ptr<ProjectLock> lock = lockForWriting(m_project, m_waitLock, lang);
        if (!lock)
            return false;
        HeadlessSession session(m_line.environment().texts());
        if (!session.valid())
            return false;
        ProjectStore &store = session.store();
        const bool existed = QFileInfo::exists(m_project);
        if (!(existed ? store.openProject(m_project) : store.createProject(m_project)))
            return false;
        ArchiveIntake intake(store, nullptr);
        m_intake = &intake;
        ArchiveRead read(
            store, session.view(), intake,
            [this](DeviceRequest request, const std::function<bool()> &cancel) {
                return m_link.request(request, cancel);
            },
            m_device);
        // A meter pulled out before it was found, or a signal, ends the wait; a transfer under way
        // ends by itself when the meter goes.
        const ArchiveReadResult outcome = read.run(QString(), [this] {
            return Interruption::signal() != 0 || m_device.libraryFailed() ||
                   (m_link.presence().isKnown() && !m_link.presence().isPresent() && !m_device.found());
        });
        m_device.progressHide();
        m_intake = nullptr;
        const bool filed = store.isModified();
        if (filed && !session.save(m_project))
            return false;
        if (!existed && !filed)
            QFile::remove(m_project);
        const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate);
        if (outcome.result == RequestResult::Completed && !outcome.writeFailed)
            std::printf("%s %s\n", qPrintable(stamp),
                        archiveSummaryText(outcome.counts, lang).toUtf8().constData());
        else
            m_device.reportFailure(outcome.result, 0);
        std::fflush(stdout);
        return !outcome.writeFailed;
    }

    CommandLine &m_line;
    QString m_project;
    int m_waitLock;
    StationView m_device;
    DeviceLink m_link;
    QEventLoop m_loop;
    ArchiveIntake *m_intake = nullptr;
    bool m_reading = false;
    bool m_once = false;
    int m_status = 0;
};

} // namespace

int runWatch(CommandLine &line)
{
    const std::optional<QString> file = line.file(CliTexts::NoProjectFile);
    const std::optional<quint8> lang = file ? line.lang() : std::nullopt;
    const std::optional<int> waitLock = lang ? line.waitLock() : std::nullopt;
    if (!waitLock)
        return 2;
    line.environment().setLanguage(*lang);
    Station station(line, *file, *waitLock);
    const Interruption::CancelScope signals([&station] { station.stop(); });
    const int status = station.run(line.isSet("once"));
    // SIGINT or SIGTERM is how a station is told to stop: what was read is saved by then.
    Interruption::takeAsNormalEnd();
    return status;
}
