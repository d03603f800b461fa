// The meter coming and going while the program waits: said on the status line, and with the user's
// setting, read as Ctrl+R would read it.
#include "ui/main/MainWindow.h"

#include "core/device/DeviceLink.h"
#include "core/device/PresenceTexts.h"
#include "core/lang/TextCatalogue.h"
#include "ui/main/MainActions.h"
#include "ui/main/MainProjectView.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

// How often a queued read looks whether the window is free; only while one is queued.
constexpr int QueuedReadCheckMs = 250;

} // namespace

void MainWindow::meterPresenceChanged(bool present, bool first)
{
    // At start only a meter that is there is worth a word.
    if (present || !first)
        m_projectView->setStatusBarGeneral(
            texts().text(present ? PresenceTexts::Connected : PresenceTexts::Disconnected));
    m_plugReadQueued = present;
    if (!present) {
        m_plugReadTimer->stop();
        return;
    }
    // Looked at once the event loop runs: the settings (and the option) may still be loading.
    m_plugReadTimer->start(0);
}

void MainWindow::startQueuedPlugRead()
{
    if (!m_plugReadQueued || !m_actions->m_readOnPlugAction->isChecked()) {
        m_plugReadQueued = false;
        return;
    }
    QAction *read = m_actions->m_readArchiveAction;
    const bool free = read->isEnabled() && !reading() && !QApplication::activeModalWidget() &&
                      !QApplication::activePopupWidget() && m_device && m_device->workerState() == StateIdle;
    if (!free) {
        m_plugReadTimer->start(QueuedReadCheckMs);
        return;
    }
    m_plugReadQueued = false;
    read->trigger();
}
