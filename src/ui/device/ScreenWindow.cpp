/*
 * Reads the meter's screen through m_capture and shows the result in one of four overlaid labels,
 * one for each pairing of monochrome or colour with single or double size. getPicture runs the
 * read, and showPicture then lays the window out for the kind that came back, fills the label and
 * copies the image to the clipboard. A new colour only redraws the picture already held, while a
 * change of size reads again. getPicture and closeEvent share m_gettingPicture and
 * m_closeRequested: a close during a read is refused, remembered, and carried out by getPicture
 * once the read returns.
 */
#include "ui/device/ScreenWindow.h"
#include "core/lang/TextCatalogue.h"

#include "core/device/DeviceMessages.h"
#include "core/settings/ScreenshotSettings.h"
#include "core/settings/Settings.h"
#include "core/shell/Prompts.h"
#include "ui/common/KeepOnScreen.h"
#include "ui/common/SecondaryWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int ImageLeft = 24;
constexpr int ImageTop = 8;
constexpr int ButtonHeight = 25;

// One row per picture slot. The double rows hold pictures twice the single ones, 132x68 becoming
// 264x136 and 244x324 becoming 488x648, while `client` is the whole window's inner size, with room
// for the buttons below.
struct ImageLayout
{
    const char *name;
    QSize picture;
    QSize client;
};

// Monochrome single and double, colour single and double.
constexpr ImageLayout Layouts[4] = {
    {"DeviceScreenShot128x64Image", {132, 68}, {190, 230}},
    {"DeviceScreenShot2x128x64Image", {264, 136}, {318, 300}},
    {"DeviceScreenShot320x240Image", {244, 324}, {302, 454}},
    {"DeviceScreenShot2x320x240Image", {488, 648}, {542, 780}},
};

int layoutIndex(ScreenKind kind, bool doubleSize)
{
    // The result indexes both Layouts and m_images, so their order must match this sum: colour at
    // double size is 2 + 1 = 3. Kinds other than Colour, ScreenKind::None among them, take the
    // monochrome slots 0 and 1.
    return (kind == ScreenKind::Colour ? 2 : 0) + (doubleSize ? 1 : 0);
}

} // namespace

ScreenWindow::ScreenWindow(ScreenRequest &request, const QString &filePath, Settings &settings,
                           Prompts &prompts, const TextCatalogue &texts, StatusLine status, QWidget *parent)
    : QWidget(parent, secondaryWindowFlags(WindowSizing::Fixed))
    , m_capture(request, filePath)
    , m_settings(settings)
    , m_prompts(prompts)
    , m_texts(texts)
    , m_status(std::move(status))
{
    setObjectName(QStringLiteral("frmScreenshot"));
    // The window is destroyed after an accepted close, so a pointer to it must not be used past
    // that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_texts.text(ScreenTexts::Caption));

    m_screenFrame = new QFrame(this);
    m_screenFrame->setObjectName(QStringLiteral("Bevel1"));
    m_screenFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    for (size_t i = 0; i < m_images.size(); ++i) {
        m_images[i] = new QLabel(this);
        m_images[i]->setObjectName(QString::fromLatin1(Layouts[i].name));
        // The four labels share one top left corner; arrange shows one and hides the rest.
        m_images[i]->setGeometry(QRect(QPoint(ImageLeft, ImageTop), Layouts[i].picture));
        m_images[i]->hide();
    }
    m_screen128x64Image = m_images[0];
    m_screen2x128x64Image = m_images[1];
    m_screen320x240Image = m_images[2];
    m_screen2x320x240Image = m_images[3];

    const auto button = [this](const char *name, const TextPair &text) {
        auto *b = new QPushButton(m_texts.text(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    m_doubleSizeBox = new QCheckBox(m_texts.text(ScreenTexts::Double), this);
    m_doubleSizeBox->setObjectName(QStringLiteral("CheckBoxDouble"));
    m_getPictureButton = button("BtnGetPicture", ScreenTexts::GetPicture);
    m_penColourButton = button("BtnPenColor", ScreenTexts::PenColor);
    m_backgroundColourButton = button("BtnBackgroundColor", ScreenTexts::BackgroundColor);
    m_closeButton = button("BtnClose", ScreenTexts::Close);

    // The saved choices must reach m_capture before the arrange call at the end, which takes the
    // size from m_capture.doubleSize and not from the box.
    const ScreenshotSettings s = readScreenshotSettings(m_settings);
    m_doubleSizeBox->setChecked(s.Double);
    m_capture.doubleSize = s.Double;
    m_capture.ink = s.PenColor;
    m_capture.background = s.BackgroundColor;

    // Only the user's clicks read again; setting the box from the settings does not.
    connect(m_doubleSizeBox, &QCheckBox::clicked, this, &ScreenWindow::toggleDoubleSize);
    connect(m_getPictureButton, &QPushButton::clicked, this, &ScreenWindow::getPicture);
    connect(m_penColourButton, &QPushButton::clicked, this, &ScreenWindow::choosePenColour);
    connect(m_backgroundColourButton, &QPushButton::clicked, this, &ScreenWindow::chooseBackgroundColour);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    arrange(ScreenKind::Mono);
}

QLabel *ScreenWindow::currentImage() const
{
    return m_images[size_t(m_current)];
}

void ScreenWindow::arrange(ScreenKind kind)
{
    // m_current is set first because currentImage, the frame and the visibility loop depend on it.
    m_current = layoutIndex(kind, m_capture.doubleSize);
    const ImageLayout &layout = Layouts[m_current];
    for (size_t i = 0; i < m_images.size(); ++i)
        m_images[i]->setVisible(int(i) == m_current);
    m_screenFrame->setGeometry(m_images[size_t(m_current)]->geometry());
    // A shown window grows and shrinks about its centre, and stays on the screen.
    const QPoint windowCentre = frameGeometry().center();
    // The old centre was taken before this resize, and the move below shifts the window by the
    // difference. Going from 190x230 to 318x300 moves it about 64 pixels left and 35 up, so it
    // grows evenly on both sides.
    setFixedSize(layout.client);
    if (isVisible()) {
        move(pos() + windowCentre - frameGeometry().center());
        keepOnScreen(this);
    }

    const int centre = layout.client.width() / 2;
    // A caption wider than its room gets a smaller font rather than losing its ends; the width.
    const auto fit = [this](QWidget *w, int room) {
        // Each call starts again from the window's own font, so a caption shrunk for a narrow
        // layout regains its size in a wide one. The loop stops at 6 points, and a font set in
        // pixels, whose pointSize is -1, is not shrunk.
        QFont font = this->font();
        w->setFont(font);
        while (w->sizeHint().width() > room && font.pointSize() > 6) {
            font.setPointSize(font.pointSize() - 1);
            w->setFont(font);
        }
        // A caption still too wide at the smallest font is held to the room, so it can't push its
        // control past the edge.
        return qMin(w->sizeHint().width(), room);
    };
    const auto centred = [&](QWidget *w, int top) {
        const int width = fit(w, layout.client.width() - 8);
        w->setGeometry(centre - width / 2, top, width, qMax(w->sizeHint().height(), ButtonHeight));
    };
    // The rows follow from the picture's height. For 68 pixels the box is at 84, the read button
    // at 108, the colour buttons at 140 and the close button at 172, which ends at 197 of the 230
    // available.
    const int checkTop = layout.picture.height() + 16;
    centred(m_doubleSizeBox, checkTop);
    const int getTop = checkTop + 24;
    centred(m_getPictureButton, getTop);
    const bool mono = kind != ScreenKind::Colour;
    m_penColourButton->setVisible(mono);
    m_backgroundColourButton->setVisible(mono);
    int lastTop = getTop;
    if (mono) {
        lastTop += 32;
        const int room = centre - 9;
        // Both colour buttons take the width of the wider one, at least 85 but never more than the
        // room. In the 190-pixel window centre is 95 and room 86, so at full width the left button
        // spans 4 to 90 and the right one 100 to 186.
        const int width =
            qMin(room, std::max({85, fit(m_penColourButton, room), fit(m_backgroundColourButton, room)}));
        m_penColourButton->setGeometry(centre - 5 - width, lastTop, width, ButtonHeight);
        m_backgroundColourButton->setGeometry(centre + 5, lastTop, width, ButtonHeight);
    }
    centred(m_closeButton, lastTop + 32);
}

void ScreenWindow::getPicture()
{
    // One read at a time (the double-size box stays live meanwhile; the picture comes at the size
    // chosen last), and from the first status line on a close waits for its end.
    if (m_gettingPicture)
        return;
    m_gettingPicture = true;
    if (m_status)
        m_status(m_texts.text(ScreenTexts::Reading));
    m_getPictureButton->setEnabled(false);
    m_closeButton->setEnabled(false);
    // The lambda gives the read the current value of m_closeRequested, which closeEvent may set
    // while the read is running.
    const RequestResult result = m_capture.readPicture([this] { return m_closeRequested; });
    m_getPictureButton->setEnabled(true);
    m_closeButton->setEnabled(true);
    // Cleared before the close below; otherwise closeEvent would refuse that close as well.
    m_gettingPicture = false;
    if (result == RequestResult::Completed && m_capture.kind() != ScreenKind::None && !m_closeRequested)
        showPicture();
    if (m_closeRequested)
        close();
}

void ScreenWindow::showPicture()
{
    // arrange comes first because currentImage depends on the slot it chooses. A failed save is
    // only reported at the end, after the picture is on the screen and the clipboard.
    arrange(m_capture.kind());
    currentImage()->setPixmap(QPixmap::fromImage(m_capture.picture()));
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(m_capture.picture());
    if (!m_capture.saved() && m_status)
        m_status(deviceMessageText(DeviceMessage::CannotSaveFile, m_texts.language()) + m_capture.filePath());
}

void ScreenWindow::toggleDoubleSize()
{
    // During a read the new size is stored here and in the settings, but getPicture returns at
    // once and the read already running goes on.
    m_capture.doubleSize = m_doubleSizeBox->isChecked();
    writeScreenshotDouble(m_settings, m_capture.doubleSize);
    getPicture();
}

void ScreenWindow::chooseColour(bool ink)
{
    // An empty result leaves the picture, the capture's colours and the settings as they were.
    const std::optional<QColor> colour = m_prompts.chooseColour(ink ? m_capture.ink : m_capture.background);
    if (!colour)
        return;
    (ink ? m_capture.ink : m_capture.background) = *colour;
    // The image has to be redrawn in the new colour before showPicture takes it; the meter is not
    // asked again.
    m_capture.drawMono();
    showPicture();
    if (ink)
        writeScreenshotPenColor(m_settings, *colour);
    else
        writeScreenshotBackgroundColor(m_settings, *colour);
}

void ScreenWindow::choosePenColour()
{
    chooseColour(true);
}

void ScreenWindow::chooseBackgroundColour()
{
    chooseColour(false);
}

void ScreenWindow::closeEvent(QCloseEvent *event)
{
    if (m_gettingPicture) {
        // The worker writes into this window's buffer until the read ends: close after it; a
        // search for a missing meter is given up meanwhile. (Showing the status line lets events
        // through, so a close can come even before the read has begun.)
        m_closeRequested = true;
        event->ignore();
        return;
    }
    m_getPictureButton->setEnabled(false);
    m_penColourButton->setEnabled(false);
    m_backgroundColourButton->setEnabled(false);
    event->accept();
}

void ScreenWindow::showEvent(QShowEvent *event)
{
    // The constructor's arrange ran while the window was hidden and skipped the on-screen
    // correction, so it is made here.
    QWidget::showEvent(event);
    keepOnScreen(this);
}
