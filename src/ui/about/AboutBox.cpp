#include "ui/about/AboutBox.h"

#include "core/app/AboutTexts.h"
#include "core/app/MakerDetails.h"
#include "core/app/ProgramVersion.h"
#include "ui/common/KeepOnScreen.h"
#include "ui/common/ProjectLogo.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

AboutBox::AboutBox(const QString &productName, const QString &applicationTitle, Hooks hooks, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_applicationTitle(applicationTitle)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("AboutBox"));
    setFixedSize(314, 264);
    // The box's fixed layout is drawn for a small font (11 pixels); the columns below still move
    // right where a text is wider.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setWindowTitle(AboutTexts::Caption.text().arg(productName));

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setGeometry(8, 8, 297, 209);

    const auto label = [panel](const char *name, const QString &text, int x, int y) {
        auto *l = new QLabel(text, panel);
        l->setObjectName(QString::fromLatin1(name));
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    const auto link = [&](const char *name, const char *address, int x, int y, const char *hint) {
        QLabel *l = label(name, QString::fromUtf8(address), x, y);
        l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(QString::fromUtf8(hint));
        l->installEventFilter(this);
        return l;
    };

    ProgramIcon = label("ProgramIcon", QString(), 8, 16);
    ProgramIcon->setFixedSize(74, 45);
    ProgramIcon->setPixmap(ProjectLogo(QSize(74, 45)));
    ProgramIcon->setCursor(Qt::PointingHandCursor);
    ProgramIcon->setToolTip(QString::fromUtf8(MakerDetails::WebHint));
    ProgramIcon->installEventFilter(this);

    ProductName = label("ProductName", productName, 96, 16);
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    ProductName->adjustSize();
    Version = label("Version", programVersionText(langIndex()), 96, 40);
    // A long date wraps under the number rather than leaving the panel.
    if (Version->width() > panel->width() - 100) {
        Version->setWordWrap(true);
        Version->setGeometry(96, 34, panel->width() - 100, 2 * Version->fontMetrics().lineSpacing());
    }
    txtCopyright = label("txtCopyright", MakerDetails::NameLine.text(), 8, 64);
    LabelFax = label("LabelFax", AboutTexts::Fax.text(), 8, 88);
    Comments = label("Comments",
                     QString::fromUtf8(MakerDetails::Phone1) + QLatin1Char('\n') +
                         QString::fromUtf8(MakerDetails::Phone2),
                     68, 88);

    LabelMulti = label("LabelMulti", AboutTexts::Multi.text(), 168, 88);
    LabelMulti2 = label("LabelMulti2", AboutTexts::Multi.text(), 168, 101);
    // The second number sits on the second line of Comments, beside LabelMulti2.
    LabelMulti2->move(168, 88 + Comments->fontMetrics().lineSpacing());
    LabelSite = label("LabelSite", AboutTexts::Site.text(), 40, 137);
    LabelWWW = link("LabelWWW", MakerDetails::Web, 144, 137, MakerDetails::WebHint);
    LabelInfo = label("LabelInfo", AboutTexts::Info.text(), 40, 153);
    LabelEMail = link("LabelEMail", MakerDetails::MailInfo, 144, 153, MakerDetails::MailHint);
    LabelTech = label("LabelTech", AboutTexts::Tech.text(), 40, 169);
    Label1 = link("Label1", MakerDetails::MailSupport, 144, 169, MakerDetails::MailHint);
    LabelService = label("LabelService", AboutTexts::Service.text(), 40, 184);
    Label3 = link("Label3", MakerDetails::MailService, 144, 184, MakerDetails::MailHint);

    // Each column starts after the widest text of the column before it.
    const auto after = [](std::initializer_list<QLabel *> left, int designed) {
        int x = designed;
        for (QLabel *l : left)
            x = qMax(x, l->geometry().right() + 6);
        return x;
    };
    Comments->move(after({LabelFax}, 68), 88);
    const int multiX = after({Comments}, 168);
    LabelMulti->move(multiX, LabelMulti->y());
    LabelMulti2->move(multiX, LabelMulti2->y());
    const int linkX = after({LabelSite, LabelInfo, LabelTech, LabelService}, 144);
    for (QLabel *l : {LabelWWW, LabelEMail, Label1, Label3})
        l->move(linkX, l->y());

    // A desktop font wider than the design's widens the box instead of cutting texts off.
    int panelWidth = panel->width();
    for (const QLabel *l : panel->findChildren<QLabel *>())
        panelWidth = qMax(panelWidth, l->geometry().right() + 9);
    panel->resize(panelWidth, panel->height());
    setFixedSize(panel->width() + 17, height());

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry((width() - 75) / 2 + 1, 228, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        if (m_hooks.help)
            m_hooks.help();
    });
}

void AboutBox::LabelWWWClick()
{
    if (m_hooks.openUrl)
        m_hooks.openUrl(QUrl::fromUserInput(LabelWWW->text()));
}

void AboutBox::LabelEMailClick(const QLabel *label)
{
    if (m_hooks.openUrl)
        m_hooks.openUrl(QUrl(mailLink(label->text(), m_applicationTitle), QUrl::TolerantMode));
}

bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == LabelWWW || watched == ProgramIcon) {
            LabelWWWClick();
            return true;
        }
        if (watched == LabelEMail || watched == Label1 || watched == Label3) {
            LabelEMailClick(static_cast<QLabel *>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the main window, and kept on the screen.
    if (parentWidget())
        move(parentWidget()->frameGeometry().center() - rect().center());
    KeepOnScreen(this);
}
