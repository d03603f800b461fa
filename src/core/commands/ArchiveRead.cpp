#include "core/commands/ArchiveRead.h"

#include "core/lang/TextCatalogue.h"
#include "core/project/ApplicationTitle.h"
#include "core/project/ProjectStore.h"
#include "core/project/ProjectTexts.h"
#include "core/tables/ArchiveIntake.h"

#include <QFile>

namespace {

const TextPair ReadFromDeviceText{"Чтение из прибора", "Read from device"};
const TextPair ReadUndoStatus{"Чтение из прибора отменено", "Reading from the device revoked"};
const TextPair ReadRedoStatus{"Чтение из прибора восстановлено", "Reading from the device restored"};
const TextPair ReadUndoHint{"Отмена чтения из прибора", "Undo reading from the device"};
const TextPair ReadRedoHint{"Восстановление чтения из прибора", "Redo read from the device"};
const TextPair CancelledText{"Чтение из прибора прервано пользователем", "Reading from the device cancelled"};

} // namespace

ArchiveRead::ArchiveRead(ProjectStore &store, ProjectView &view, ArchiveIntake &intake, Requester request,
                         ArchiveReadView &window)
    : m_store(store)
    , m_texts(store.texts())
    , m_view(view)
    , m_intake(intake)
    , m_request(std::move(request))
    , m_window(window)
{}

bool ArchiveRead::startNewProject(const QString &folder)
{
    const QString name = ProjectStore::makeNewProjectName(folder);
    // Held from here on, so that another window's read does not start a project of the same name.
    std::optional<ProjectClaim> claim = m_store.claimForWriting(name);
    if (claim && m_store.createProject(name, std::move(*claim))) {
        // The new project lives in the working folder only until it is saved.
        QFile::remove(name);
        m_view.newApplicationTitle();
        m_view.setStatusBarGeneral(m_texts.text(ProjectTexts::NewProjectCreated) + projectDisplayName(name) +
                                   QLatin1Char('"'));
    }
    m_window.clearProject();
    // The store has said why a project could not be made; without one nothing could be filed.
    return m_store.isOpen();
}

ArchiveReadResult ArchiveRead::run(const QString &newProjectFolder,
                                   const std::function<bool()> &cancelRequested)
{
    ArchiveReadResult outcome;
    if (m_reading)
        return outcome;
    const bool startedNew = !m_store.isOpen();
    if (startedNew && !startNewProject(newProjectFolder))
        return outcome;
    m_view.setStatusBarGeneral(m_texts.text(ReadFromDeviceText));
    m_store.history().pushUndo(m_texts.text(ReadUndoStatus), m_texts.text(ReadRedoStatus),
                               m_texts.text(ReadUndoHint), m_texts.text(ReadRedoHint));

    m_intake.begin();
    m_reading = true;
    m_cancelled = false;
    m_window.setReading(true);
    outcome.result = m_request(DeviceRequest::DataRd, [this, &cancelRequested] {
        if (!m_cancelled && cancelRequested && cancelRequested())
            cancel();
        return m_cancelled;
    });
    m_reading = false;
    m_window.setReading(false);
    outcome.counts = m_intake.counts();
    outcome.cancelled = m_cancelled;
    outcome.writeFailed = !m_intake.failedFile().isEmpty();
    if (outcome.writeFailed)
        m_store.showWriteFailure(m_intake.failedFile());

    // A failed read leaves its reason on the status line.
    if (outcome.cancelled)
        m_view.setStatusBarGeneral(m_texts.text(CancelledText));
    if (m_window.closing())
        return outcome;
    const IntakeCounts &c = outcome.counts;
    if (outcome.result == RequestResult::Completed || c.RdW + c.RdGrad > 0)
        m_window.showIntakeCounts(c);
    // A failed read of a new project that filed nothing has nothing to save; a project open read-only
    // keeps what came in only under another name.
    if ((startedNew || m_store.isReadOnly()) && m_store.isOpen() &&
        (outcome.result == RequestResult::Completed || m_store.isModified()))
        m_window.saveNewProject();
    return outcome;
}

void ArchiveRead::cancel()
{
    if (!m_reading)
        return;
    m_cancelled = true;
    m_intake.stop();
}
