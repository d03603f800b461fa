/*
 * Offers two languages as radio buttons and has no OK button: a click goes to choose, which hands
 * the language code to the caller's function and then accepts the dialog. Each time it is shown,
 * the dialog centres itself on its screen and passes the position through keepOnScreen.
 */
#include "ui/lang/LanguageDialog.h"

#include "core/lang/LangIndex.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The title bar's icon and up to three buttons, with their gaps.
constexpr int TitleBarRoom = 4 * 24 + 16;

} // namespace

LanguageDialog::LanguageDialog(std::function<void(quint8)> apply, std::function<void()> help, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_russianButton(new QRadioButton(QStringLiteral("Русский")))
    , m_englishButton(new QRadioButton(QStringLiteral("English")))
    , m_apply(std::move(apply))
{
    setObjectName(QStringLiteral("frmLanguage"));
    setWindowTitle(QStringLiteral("Язык (Language)"));
    setModal(true);
    auto *group = new QGroupBox(this);
    auto *buttons = new QVBoxLayout(group);
    buttons->addWidget(m_russianButton);
    buttons->addWidget(m_englishButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The window manager draws the title in a font of its own, often bold, beside the window's icon
    // and buttons: the dialog is as wide as the title needs to show whole.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QMargins margins = layout->contentsMargins();
    // The layout's margins add to the group's width, so they are taken off here. A title 300
    // pixels wide needs 300 + 112 = 412 in all, and with side margins of 9 the group gets 394.
    group->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + TitleBarRoom -
                           margins.left() - margins.right());

    // `clicked` comes from the user only, so checking a button from code neither applies a
    // language nor closes the dialog.
    connect(m_russianButton, &QRadioButton::clicked, this, [this] { choose(LangRussian); });
    connect(m_englishButton, &QRadioButton::clicked, this, [this] { choose(LangEnglish); });
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [help = std::move(help)] {
        if (help)
            help();
    });
}

void LanguageDialog::choose(quint8 lang)
{
    // An empty function is allowed; the dialog then just closes.
    if (m_apply)
        m_apply(lang);
    accept();
}

// Too far left or up snaps to that edge, but within 50 pixels of the right or bottom edge, or past
// it, goes to the middle. On a 1920-wide screen starting at 0, x = -30 becomes 0 and x = 1900
// becomes 960.
QPoint LanguageDialog::keepOnScreen(QPoint p, const QRect &screen)
{
    if (p.x() < screen.x())
        p.setX(screen.x());
    else if (p.x() > screen.x() + screen.width() - 50)
        p.setX(screen.x() + screen.width() / 2);
    if (p.y() < screen.y())
        p.setY(screen.y());
    else if (p.y() > screen.y() + screen.height() - 50)
        p.setY(screen.y() + screen.height() / 2);
    return p;
}

void LanguageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *s = screen()) {
        const QRect bounds = s->geometry();
        move(bounds.center() - rect().center());
        move(keepOnScreen(pos(), bounds));
    }
}
