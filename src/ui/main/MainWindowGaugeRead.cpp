// The archive read: the main job of the program. The download runs on the device worker; this
// window-thread command prepares the project, waits and then shows what came in.
#include "ui/main/MainWindow.h"

#include "core/app/ProgramFolder.h"
#include "core/app/UsbLog.h"
#include "core/commands/ProjectCommands.h"
#include "core/device/DeviceLink.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/lang/TextPair.h"
#include "core/project/ProjectStore.h"
#include "core/tables/ArchiveIntake.h"
#include "core/tables/CommentEditor.h"
#include "core/tables/IntakeCounts.h"
#include "ui/main/MainDeviceView.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

const TextPair ReadFromDeviceText{"Чтение из прибора", "Read from device"};
const TextPair ReadUndoStatus{"Чтение из прибора отменено", "Reading from the device revoked"};
const TextPair ReadRedoStatus{"Чтение из прибора восстановлено", "Reading from the device restored"};
const TextPair ReadUndoHint{"Отмена чтения из прибора", "Undo reading from the device"};
const TextPair ReadRedoHint{"Восстановление чтения из прибора", "Redo read from the device"};
const TextPair NewProjectText{"Создан новый проект \"", "New project created \""};
const TextPair CancelButtonText{"Отмена", "Cancel"};
const TextPair CancelledText{"Чтение из прибора прервано пользователем", "Reading from the device cancelled"};

} // namespace

void MainWindow::CreateDeviceLink()
{
    // Tests that drive the worker steps through their own hooks leave the link out.
    if (!m_options.connectDevice)
        return;
    m_deviceView = std::make_unique<MainDeviceView>(*this);
    m_intake = std::make_unique<ArchiveIntake>(*m_store, m_deviceView.get());
    m_device = std::make_unique<DeviceLink>(*m_deviceView, UsbLibraryFile(), m_options.deviceTiming);
    m_device->usb().setLog([](const QString &line) { LogUSBWrite(line); });
    m_device->setIntake([this](const MeterRecord &record) { m_intake->IntakeRecord(record); });
    m_device->installHooks(m_options.hooks);
}

void MainWindow::ActionGaugeReadExecute()
{
    if (m_reading || !m_device)
        return;
    bool startedNew = false;
    if (!m_store->isOpen()) {
        startedNew = true;
        const QString name = ProjectStore::MakeNewProjectName(ProjectsFolder());
        if (m_store->CreateProject(name)) {
            // The new project lives in the working folder only until it is saved.
            QFile::remove(name);
            SetStatusBarGeneral(NewProjectText.text() + NewApplicationTitle() + QLatin1Char('"'));
        }
        m_comments->ClearMemos();
        ClearGrid(ProjectTable::W);
        ClearGrid(ProjectTable::Grad);
        // Without a working folder nothing could be filed and the undo step would have nothing behind it.
        if (!m_store->isOpen())
            return;
    }
    SetStatusBarGeneral(ReadFromDeviceText.text());
    m_store->history().PushUndo(ReadUndoStatus.text(), ReadRedoStatus.text(), ReadUndoHint.text(),
                                ReadRedoHint.text());

    // Counts of an earlier read must not show as this one's when it ends before its first record.
    IntakeCounts() = {};
    m_intake->begin();
    setReading(true);
    const RequestResult result = m_device->request(DeviceRequest::DataRd, [this] { return m_cancelRead; });
    const bool cancelled = m_cancelRead;
    setReading(false);

    // A cancel during the download stops the filing; the worker still takes the rest of the stream.
    // A failed read leaves its reason on the status line.
    HideProgress();
    if (cancelled)
        SetStatusBarGeneral(CancelledText.text());
    if (m_closeAfterRead) {
        // The user closed the window during the read: the close asks about unsaved changes.
        m_closeAfterRead = false;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    const IntakeCountsData &counts = IntakeCounts();
    if (result == RequestResult::Completed || counts.RdW + counts.RdGrad > 0)
        ShowIntakeCounts();
    // A failed read of a new project that filed nothing has nothing to save.
    if (startedNew && m_store->isOpen() && (result == RequestResult::Completed || m_store->Modified()))
        ActionSaveAsExecute();
}

void MainWindow::CancelReadExecute()
{
    if (!m_reading)
        return;
    m_cancelRead = true;
    m_intake->stop();
}

void MainWindow::setReading(bool reading)
{
    m_reading = reading;
    m_cancelRead = false;
    // The project must not change under the intake: every command that changes it waits.
    QList<QAction *> changing{ActionGaugeRead,   ActionNewFile,      ActionOpen,          ActionSave,
                              ActionSaveAs,      ActionClose,        ActionDeleteProject, ActionUndo,
                              ActionRedo,        ActionSortUp,       ActionSortDn,        ActionSortBlockUp,
                              ActionSortBlockDn, ActionDeleteSelectW};
    for (QAction *item : itmProject)
        changing << item;
    if (reading) {
        m_enabledBeforeRead.clear();
        for (QAction *action : changing) {
            m_enabledBeforeRead.insert(action, action->isEnabled());
            action->setEnabled(false);
        }
    } else {
        for (auto it = m_enabledBeforeRead.cbegin(); it != m_enabledBeforeRead.cend(); ++it)
            it.key()->setEnabled(it.value());
        m_enabledBeforeRead.clear();
    }
    btnCancelRead->setText(CancelButtonText.text());
    btnCancelRead->setVisible(reading);
    m_cancelReadKey->setEnabled(reading);
    FormResize();
}
