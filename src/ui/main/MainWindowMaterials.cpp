// The material editors' commands: each opens its window unless it is open already.
#include "ui/main/MainWindow.h"

#include "core/device/DeviceLink.h"
#include "core/lang/TextCatalogue.h"
#include "ui/materials/CoefficientsEditor.h"
#include "ui/materials/NamesEditor.h"

namespace {

// Opens the two material editors and lets them finish before the window closes. Each command
// checks and sets a WindowOpen flag in the device link's materials, so a second call does not open
// a second window. editorHost() hands both editors the same services, and closeWaitingEditors()
// deals with those still waiting for a request.
const TextPair CoefWindowOpenedText{"Открыто окно работы с коэффициентами материалов",
                                    "Open a window with the coefficients of materials"};
const TextPair NamesWindowOpenedText{"Открыто окно работы с именами материалов",
                                     "Open a window with the names of materials"};

} // namespace

// The editors keep their tables and flags in the device link; without it they do not open.
MaterialEditorHost MainWindow::editorHost()
{
    // m_device is used here without a check, so callers must test it first, as both edit commands
    // do.
    return {this,
            *m_prompts,
            *m_settings,
            m_device->materials(),
            [this](const QString &text) { setStatusBarGeneral(text); },
            [this](DeviceRequest request, const std::function<bool()> &cancel) {
                // Goes straight to the link and not through deviceRequest(), so m_deviceWaits does
                // not count it; closeWaitingEditors() looks after these waits.
                return m_device->request(request, cancel);
            },
            [this] { return m_device->workerState(); },
            [this] { return windowTitle(); },
            [this] { openHelp(); },
            *m_env};
}

void MainWindow::editCoefficients()
{
    if (!m_device || m_device->materials().coefEditor.WindowOpen)
        return;
    // Set before the window is built, so a repeated command returns early from here on.
    m_device->materials().coefEditor.WindowOpen = true;
    m_coefWindow = new CoefficientsEditor(editorHost());
    m_coefWindow->show();
    setStatusBarGeneral(texts().text(CoefWindowOpenedText));
}

void MainWindow::editMaterialNames()
{
    if (!m_device || m_device->materials().namesEditor.WindowOpen)
        return;
    m_device->materials().namesEditor.WindowOpen = true;
    m_namesWindow = new NamesEditor(editorHost());
    m_namesWindow->show();
    setStatusBarGeneral(texts().text(NamesWindowOpenedText));
}

CoefficientsEditor *MainWindow::coefWindow() const
{
    return m_coefWindow;
}

NamesEditor *MainWindow::namesWindow() const
{
    return m_namesWindow;
}

// Returns true if at least one editor was waiting. It goes through both, so neither is left out
// when both wait.
bool MainWindow::closeWaitingEditors()
{
    bool waiting = false;
    for (MaterialEditorWindow *editor : {static_cast<MaterialEditorWindow *>(m_coefWindow.data()),
                                         static_cast<MaterialEditorWindow *>(m_namesWindow.data())}) {
        if (editor && editor->waiting()) {
            waiting = true;
            // The device link must outlive the editor's request: the close comes back once it is gone.
            connect(editor, &QObject::destroyed, this, &QWidget::close,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
            // The connection above comes first, so it is in place however soon the editor goes. If
            // the window is closed again meanwhile, the unique connection adds no second close.
            editor->close();
        }
    }
    return waiting;
}
