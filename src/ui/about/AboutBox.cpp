/*
 * Builds a fixed-size dialog from labels placed at pixel coordinates, then shifts the columns and
 * widens the box where the measured texts need more room. Clicks on the picture and on the link
 * labels come in through an event filter, which turns them into a call of the openUrl hook with an
 * address read from a label's own text. The help shortcut goes to the other hook. Either hook may
 * be empty, and then the action does nothing. The position on the screen is worked out when the
 * dialog is shown.
 */
#include "ui/about/AboutBox.h"

#include "core/app/AboutTexts.h"
#include "core/app/MakerDetails.h"
#include "core/app/ProgramVersion.h"
#include "ui/common/KeepOnScreen.h"
#include "ui/common/ProjectLogo.h"
#include "ui/common/SecondaryWindow.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

// `lang` is used directly as the index into the text tables, so it must be a language number they
// hold.
AboutBox::AboutBox(const QString &productName, const QString &applicationTitle, quint8 lang, Hooks hooks,
                   QWidget *parent)
    : QDialog(parent, secondaryWindowFlags(WindowSizing::Fixed))
    , m_applicationTitle(applicationTitle)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("AboutBox"));
    setFixedSize(314, 264);
    // The box's fixed layout is drawn for a small font (11 pixels); the columns below still move
    // right where a text is wider.
    QFont small = font();
    small.setPixelSize(11);
    // Set before any child exists: the labels inherit this font and are measured as soon as they
    // are made.
    setFont(small);
    setWindowTitle(AboutTexts::Caption[lang].arg(productName));

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setGeometry(8, 8, 297, 209);

    // adjustSize() gives the label its text's size at once. The column arithmetic below reads
    // these sizes, and no layout object would supply them.
    const auto label = [panel](const char *name, const QString &text, int x, int y) {
        auto *l = new QLabel(text, panel);
        l->setObjectName(QString::fromLatin1(name));
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    // The shown text is also the address: the click handlers read it back from the label, so
    // changing the text changes what is opened.
    const auto link = [&](const char *name, const char *address, int x, int y, const char *hint) {
        QLabel *l = label(name, QString::fromUtf8(address), x, y);
        l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(QString::fromUtf8(hint));
        l->installEventFilter(this);
        return l;
    };

    m_programIcon = label("ProgramIcon", QString(), 8, 16);
    m_programIcon->setFixedSize(74, 45);
    m_programIcon->setPixmap(projectLogo(QSize(74, 45)));
    m_programIcon->setCursor(Qt::PointingHandCursor);
    m_programIcon->setToolTip(QString::fromUtf8(MakerDetails::WebHint));
    m_programIcon->installEventFilter(this);

    m_productName = label("ProductName", productName, 96, 16);
    QFont bold = m_productName->font();
    bold.setBold(true);
    m_productName->setFont(bold);
    // Bold letters are wider, so the size taken in label() no longer fits and is measured again.
    m_productName->adjustSize();
    m_versionLabel = label("Version", programVersionText(lang), 96, 40);
    // A long date wraps under the number rather than leaving the panel.
    if (m_versionLabel->width() > panel->width() - 100) {
        m_versionLabel->setWordWrap(true);
        // With the panel 297 wide the limit is 197 pixels, so the wrapped label ends at 96 + 197 =
        // 293. It starts 6 pixels higher to fit two lines above the name line at 64.
        m_versionLabel->setGeometry(96, 34, panel->width() - 100,
                                    2 * m_versionLabel->fontMetrics().lineSpacing());
    }
    m_copyrightLabel = label("txtCopyright", MakerDetails::NameLine[lang], 8, 64);
    m_faxLabel = label("LabelFax", AboutTexts::Fax[lang], 8, 88);
    m_commentsLabel = label("Comments",
                            QString::fromUtf8(MakerDetails::Phone1) + QLatin1Char('\n') +
                                QString::fromUtf8(MakerDetails::Phone2),
                            68, 88);

    m_multiLabel = label("LabelMulti", AboutTexts::Multi[lang], 168, 88);
    m_multiLabel2 = label("LabelMulti2", AboutTexts::Multi[lang], 168, 101);
    // The second number sits on the second line of m_commentsLabel, beside m_multiLabel2.
    m_multiLabel2->move(168, 88 + m_commentsLabel->fontMetrics().lineSpacing());
    m_siteLabel = label("LabelSite", AboutTexts::Site[lang], 40, 137);
    m_websiteLabel = link("LabelWWW", MakerDetails::Web, 144, 137, MakerDetails::WebHint);
    m_infoLabel = label("LabelInfo", AboutTexts::Info[lang], 40, 153);
    m_emailLabel = link("LabelEMail", MakerDetails::MailInfo, 144, 153, MakerDetails::MailHint);
    m_techLabel = label("LabelTech", AboutTexts::Tech[lang], 40, 169);
    m_label1 = link("Label1", MakerDetails::MailSupport, 144, 169, MakerDetails::MailHint);
    m_serviceLabel = label("LabelService", AboutTexts::Service[lang], 40, 184);
    m_label3 = link("Label3", MakerDetails::MailService, 144, 184, MakerDetails::MailHint);

    // Each column starts after the widest text of the column before it.
    const auto after = [](std::initializer_list<QLabel *> left, int designed) {
        int x = designed;
        for (QLabel *l : left)
            x = qMax(x, l->geometry().right() + 6);
        return x;
    };
    // The columns move from left to right, because the next one is measured from where this label
    // ends after its move.
    m_commentsLabel->move(after({m_faxLabel}, 68), 88);
    const int multiX = after({m_commentsLabel}, 168);
    m_multiLabel->move(multiX, m_multiLabel->y());
    m_multiLabel2->move(multiX, m_multiLabel2->y());
    const int linkX = after({m_siteLabel, m_infoLabel, m_techLabel, m_serviceLabel}, 144);
    for (QLabel *l : {m_websiteLabel, m_emailLabel, m_label1, m_label3})
        l->move(linkX, l->y());

    // A desktop font wider than the design's widens the box instead of cutting texts off.
    int panelWidth = panel->width();
    for (const QLabel *l : panel->findChildren<QLabel *>())
        panelWidth = qMax(panelWidth, l->geometry().right() + 9);
    panel->resize(panelWidth, panel->height());
    // The 17 pixels are the margins beside the panel: 297 + 17 gives the 314 set at the top. A
    // label ending at 310 makes the panel 319 and the box 336.
    setFixedSize(panel->width() + 17, height());

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    // Centred on the final width, so this must follow the widening: at 314 the button starts at x
    // 120.
    m_okButton->setGeometry((width() - 75) / 2 + 1, 228, 75, 25);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        if (m_hooks.help)
            m_hooks.help();
    });
}

void AboutBox::openWebsite()
{
    // fromUserInput() supplies a scheme if the label's text has none.
    if (m_hooks.openUrl)
        m_hooks.openUrl(QUrl::fromUserInput(m_websiteLabel->text()));
}

void AboutBox::writeEmail(const QLabel *label)
{
    // Tolerant parsing accepts characters such as spaces, which the title in the mail subject may
    // contain.
    if (m_hooks.openUrl)
        m_hooks.openUrl(QUrl(mailLink(label->text(), m_applicationTitle), QUrl::TolerantMode));
}

bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first, since the cast to a mouse event is valid only after that test.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_websiteLabel || watched == m_programIcon) {
            openWebsite();
            return true;
        }
        if (watched == m_emailLabel || watched == m_label1 || watched == m_label3) {
            // The cast holds because `watched` has just been found equal to one of three label
            // pointers.
            writeEmail(static_cast<QLabel *>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget())
        centreOn(this, parentWidget());
    else
        keepOnScreen(this);
}
