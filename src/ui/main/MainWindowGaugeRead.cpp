// The archive read: the main job of the program. The core runs it; the window creates the link,
// offers Cancel and keeps the commands that change the project waiting meanwhile.
#include "ui/main/MainWindow.h"

#include "core/app/ProgramEnvironment.h"
#include "core/commands/ArchiveRead.h"
#include "core/device/DeviceLink.h"
#include "core/lang/TextCatalogue.h"
#include "core/lang/TextPair.h"
#include "core/tables/ArchiveIntake.h"
#include "core/tables/CommentEditor.h"
#include "ui/main/MainActions.h"
#include "ui/main/MainDeviceView.h"
#include "ui/main/MainProjectView.h"
#include "ui/main/MainStatusLine.h"

#include <QAction>
#include <QShortcut>
#include <QTimer>

namespace {

const TextPair CancelButtonText{"Отмена", "Cancel"};

} // namespace

void MainWindow::createDeviceLink()
{
    // Tests that drive the worker steps through their own hooks leave the link out.
    if (!m_options.connectDevice)
        return;
    m_deviceView = std::make_unique<MainDeviceView>(*this, *m_statusLine);
    m_intake = std::make_unique<ArchiveIntake>(*m_store, m_deviceView.get());
    m_deviceView->setIntake(m_intake.get());
    m_device =
        std::make_unique<DeviceLink>(*m_deviceView, texts(), m_env->usbLibraryFile(), m_options.deviceTiming);
    m_device->usb().setLog([env = m_env](const QString &line) { env->logUsb(line); });
    m_device->setIntake(
        [this](const MeterRecord &record, const MaterialNamesTableData &names) {
            m_intake->intakeRecord(record, names);
        },
        [this] { m_intake->open(); });
    m_device->installHooks(m_options.hooks);
    m_device->setPresenceWatch(m_options.presenceWatch);
    connect(&m_device->presence(), &MeterPresence::changed, this, &MainWindow::meterPresenceChanged);
    m_plugReadTimer = new QTimer(this);
    m_plugReadTimer->setSingleShot(true);
    connect(m_plugReadTimer, &QTimer::timeout, this, &MainWindow::startQueuedPlugRead);
    m_archiveRead = std::make_unique<ArchiveRead>(
        *m_store, *m_projectView, *m_intake,
        [this](DeviceRequest request, const std::function<bool()> &cancel) {
            return m_device->request(request, cancel);
        },
        *m_deviceView);
}

void MainWindow::readArchive()
{
    if (m_archiveRead)
        m_archiveRead->run(m_env->projectsFolder());
}

bool MainWindow::reading() const
{
    return m_archiveRead && m_archiveRead->reading();
}

void MainWindow::cancelRead()
{
    if (!reading())
        return;
    m_archiveRead->cancel();
    // The read ends at once; what the worker still drops of it in the background shows nowhere.
    m_statusLine->hideProgress();
}

bool MainWindow::readEndsWithClose()
{
    if (!m_closeAfterRead)
        return false;
    // The user closed the window during the read: the close asks about unsaved changes.
    m_closeAfterRead = false;
    QTimer::singleShot(0, this, &QWidget::close);
    return true;
}

void MainWindow::setReading(bool reading)
{
    // The project must not change under the intake: every command that changes it waits.
    if (reading) {
        m_enabledBeforeRead.clear();
        for (QAction *action : m_actions->projectChanging()) {
            m_enabledBeforeRead.insert(action, action->isEnabled());
            action->setEnabled(false);
        }
    } else {
        for (auto it = m_enabledBeforeRead.cbegin(); it != m_enabledBeforeRead.cend(); ++it)
            it.key()->setEnabled(it.value());
        m_enabledBeforeRead.clear();
        m_statusLine->hideProgress();
    }
    if (reading)
        m_statusLine->showCancel(texts().text(CancelButtonText));
    else
        m_statusLine->hideCancel();
    m_cancelReadKey->setEnabled(reading);
}
