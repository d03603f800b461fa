/*
 * Gives the material editors their common shell: buttons and captions, the window's place, and a
 * busy count that ties operations to closing. A derived window hands context() to its editor and
 * sends a button's operation through run(), which refreshes the cells afterwards. While m_busy is
 * above zero a close is only noted in m_closeAfterRequest; the cancel callback of a device request
 * reads that flag, and run() closes the window once the operation is back. makeButtons() has to
 * come before fillButtonCaptions(), which uses the buttons it creates.
 */
#include "ui/materials/MaterialEditorWindow.h"

#include "core/app/ProgramEnvironment.h"
#include "core/lang/TextCatalogue.h"
#include "core/materials/MaterialStore.h"
#include "core/settings/FormPosition.h"
#include "ui/common/SecondaryWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

const TextPair FromDeviceText{"Из прибора", "From device"};
const TextPair ToDeviceText{"В прибор", "To device"};
const TextPair FromFileText{"Из файла", "From file"};
const TextPair ToFileText{"В файл", "To file"};
const TextPair DefaultText{"По умолчанию", "Default"};
const TextPair CloseText{"Закрыть", "Close"};

} // namespace

MaterialEditorWindow::MaterialEditorWindow(MaterialEditorHost host, bool &windowOpen, const char *objectName,
                                           QSize size, const char *settingsSection)
    : QWidget(host.parent, secondaryWindowFlags(WindowSizing::Fixed))
    , m_host(std::move(host))
    , m_windowOpen(windowOpen)
    , m_section(settingsSection)
{
    setObjectName(QLatin1String(objectName));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size);
}

MaterialEditorWindow::~MaterialEditorWindow()
{
    m_windowOpen = false;
}

QString MaterialEditorWindow::text(const TextPair &pair) const
{
    return m_host.environment.texts().text(pair);
}

MaterialsEditorContext MaterialEditorWindow::context()
{
    return {m_host.prompts,
            m_host.settings,
            m_host.materials,
            m_host.status,
            [this](DeviceRequest request) {
                // The flag is read at each call of the callback, not when the request starts, so a
                // close during the wait still takes effect. The lambda holds `this`, so the
                // context must not be used after the window is gone.
                return m_host.request(request, [this] { return m_closeAfterRequest; });
            },
            m_host.workerState,
            m_host.caption,
            m_host.environment};
}

void MaterialEditorWindow::makeButtons(QPoint defaultPlace, QPoint closePlace)
{
    const auto button = [this](const char *name, QPoint place) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        // 89 is also the least width in fillButtonCaptions(). The first column spans x 16 to 105
        // and the second starts at 120, so a caption may widen a button there by 15 pixels before
        // the two meet.
        b->setGeometry(QRect(place, QSize(89, 25)));
        return b;
    };
    m_fromMeterButton = button("btnFromDevice", {16, 456});
    m_toMeterButton = button("btnToDevice", {16, 488});
    m_fromFileButton = button("btnFromFile", {120, 456});
    m_toFileButton = button("btnToFile", {120, 488});
    m_defaultButton = button("btnDefault", defaultPlace);
    m_closeButton = button("btnClose", closePlace);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void MaterialEditorWindow::fillButtonCaptions()
{
    m_fromMeterButton->setText(text(FromDeviceText));
    m_toMeterButton->setText(text(ToDeviceText));
    m_fromFileButton->setText(text(FromFileText));
    m_toFileButton->setText(text(ToFileText));
    m_defaultButton->setText(text(DefaultText));
    m_closeButton->setText(text(CloseText));
    // A caption wider than the button (a larger font than the layout was made for) widens it.
    for (QPushButton *b : {m_fromMeterButton, m_toMeterButton, m_fromFileButton, m_toFileButton,
                           m_defaultButton, m_closeButton})
        b->resize(qMax(89, b->sizeHint().width()), b->height());
}

QLabel *MaterialEditorWindow::makePanel(const QString &name, QWidget *parent)
{
    // A plain bold heading: a raised panel would look like a button that does nothing.
    auto *panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    QFont bold = panel->font();
    bold.setBold(true);
    panel->setFont(bold);
    panel->setFixedHeight(25);
    return panel;
}

void MaterialEditorWindow::placeWindow()
{
    // Without a screen a size of 1280 x 1024 stands in, so the position can still be worked out.
    const QSize screen = this->screen() ? this->screen()->size() : QSize(1280, 1024);
    const QPoint centred =
        m_host.parent ? centredOn(size(), m_host.parent->frameGeometry()) : centredOn(size(), {{}, screen});
    move(formPosition(m_host.settings, m_section, screen, size(), centred));
}

void MaterialEditorWindow::run(const std::function<void()> &operation)
{
    // A count rather than a flag, so that one operation inside another does not make the window
    // look idle when the inner one ends.
    ++m_busy;
    operation();
    --m_busy;
    showCells();
    // Only the outermost operation closes the window. The close is queued, not called, so that the
    // caller's stack has unwound before the window can go.
    if (m_busy == 0 && m_closeAfterRequest)
        QTimer::singleShot(0, this, &QWidget::close);
}

void MaterialEditorWindow::closeEvent(QCloseEvent *event)
{
    // An operation under way returns into this window: the window closes once it has.
    if (m_busy > 0) {
        m_closeAfterRequest = true;
        event->ignore();
        return;
    }
    // Left on from an earlier close, the flag would cancel the next request and close the window
    // after the next operation, even though the user had chosen to stay.
    m_closeAfterRequest = false;
    saveFormPosition(m_host.settings, m_section, pos());
    // The question counts as an operation: a second close while it is open takes the branch above
    // instead of asking again.
    ++m_busy;
    const bool closes = confirmClose();
    --m_busy;
    if (closes) {
        // Closed now, destroyed a moment later: the menu command may already open a new one.
        m_windowOpen = false;
        event->accept();
    } else {
        event->ignore();
    }
}

void MaterialEditorWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        m_host.openHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}
