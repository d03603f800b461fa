#include "ui/tables/ReadCountsDialog.h"

#include "core/lang/TextPair.h"
#include "core/tables/IntakeCounts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

struct InfoTexts
{
    TextPair LabelW1{"Измерения", "Humidity"};
    TextPair LabelW2{"влажности", "measurements"};
    TextPair LabelGrad1{"Режим", "Graduation"};
    TextPair LabelGrad2{"градуировки", "mode"};
    TextPair PanelRd{"Считано", "Read"};
    TextPair PanelAdd{"Добавлено", "Added"};
    TextPair PanelMatch{"Совпадений", "Matched"};
    TextPair ButtonClose{"Закрыть", "Close"};
};

constexpr int PanelWidth = 81;
constexpr int PanelHeight = 22;
constexpr int ColumnGap = 5;
constexpr int RowStep = 24;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

QLabel *heading(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *panel(QWidget *parent, const char *name, bool lowered)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | (lowered ? QFrame::Sunken : QFrame::Raised));
    QFont font = label->font();
    font.setBold(lowered);
    label->setFont(font);
    return label;
}

} // namespace

ReadCountsDialog::ReadCountsDialog(const IntakeCounts &counts, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Инфо"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    LabelW1 = heading(this, "LabelW1");
    LabelW2 = heading(this, "LabelW2");
    LabelGrad1 = heading(this, "LabelGrad1");
    LabelGrad2 = heading(this, "LabelGrad2");
    PanelRd = panel(this, "PanelRd", false);
    PanelAdd = panel(this, "PanelAdd", false);
    PanelMatch = panel(this, "PanelMatch", false);
    PanelRdW = panel(this, "PanelRdW", true);
    PanelAddW = panel(this, "PanelAddW", true);
    PanelMatchW = panel(this, "PanelMatchW", true);
    PanelRdGrad = panel(this, "PanelRdGrad", true);
    PanelAddGrad = panel(this, "PanelAddGrad", true);
    PanelMatchGrad = panel(this, "PanelMatchGrad", true);

    ButtonClose = new QPushButton(this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    QFont bold = ButtonClose->font();
    bold.setBold(true);
    ButtonClose->setFont(bold);
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate(counts);
}

void ReadCountsDialog::FormCreate(const IntakeCounts &c)
{
    const InfoTexts t;
    LabelW1->setText(t.LabelW1.text());
    LabelW2->setText(t.LabelW2.text());
    LabelGrad1->setText(t.LabelGrad1.text());
    LabelGrad2->setText(t.LabelGrad2.text());
    PanelRd->setText(t.PanelRd.text());
    PanelAdd->setText(t.PanelAdd.text());
    PanelMatch->setText(t.PanelMatch.text());
    ButtonClose->setText(t.ButtonClose.text());

    PanelRdW->setText(QString::number(c.RdW));
    PanelAddW->setText(QString::number(c.AddW));
    PanelMatchW->setText(QString::number(c.MatchW));
    PanelRdGrad->setText(QString::number(c.RdGrad));
    PanelAddGrad->setText(QString::number(c.AddGrad));
    PanelMatchGrad->setText(QString::number(c.MatchGrad));
    LayOut();
}

void ReadCountsDialog::LayOut()
{
    // Three columns of panels under two heading lines; a column widens when a text of the current
    // language or font would not fit, so no caption is clipped.
    int width = PanelWidth;
    for (const QLabel *label : {LabelW1, LabelW2, LabelGrad1, LabelGrad2, PanelRd, PanelAdd, PanelMatch})
        width = std::max(width, label->fontMetrics().horizontalAdvance(label->text()) + 8);
    const int line = std::max(13, LabelW1->fontMetrics().height());
    const int columns[3] = {2, 2 + width + ColumnGap, 2 + 2 * (width + ColumnGap)};
    LabelW1->setGeometry(columns[1], 1, width, line);
    LabelW2->setGeometry(columns[1], 1 + line, width, line);
    LabelGrad1->setGeometry(columns[2], 1, width, line);
    LabelGrad2->setGeometry(columns[2], 1 + line, width, line);
    QLabel *const rows[3][3] = {{PanelRd, PanelRdW, PanelRdGrad},
                                {PanelAdd, PanelAddW, PanelAddGrad},
                                {PanelMatch, PanelMatchW, PanelMatchGrad}};
    const int firstRow = 3 + 2 * line;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            rows[r][c]->setGeometry(columns[c], firstRow + r * RowStep, width, PanelHeight);
    }
    const int dialogWidth = columns[2] + width + 4;
    const int buttonTop = firstRow + 2 * RowStep + PanelHeight + 11;
    ButtonClose->setGeometry((dialogWidth - ButtonWidth - 1) / 2, buttonTop, ButtonWidth, ButtonHeight);
    setFixedSize(dialogWidth, buttonTop + ButtonHeight + 8);
}

QPoint ReadCountsDialog::KeepOnScreen(const QRect &window, const QRect &screen)
{
    QPoint at = window.topLeft();
    if (at.x() < screen.left())
        at.setX(screen.left());
    else if (at.x() > screen.right() + 1 - window.width())
        at.setX(screen.right() + 1 - window.width());
    if (at.y() < screen.top())
        at.setY(screen.top());
    else if (at.y() > screen.bottom() + 1 - window.height())
        at.setY(screen.bottom() + 1 - window.height());
    return at;
}

void ReadCountsDialog::FormActivate()
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QPoint at = KeepOnScreen(frameGeometry(), s->geometry());
    if (at != frameGeometry().topLeft())
        move(at);
}

void ReadCountsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QDialog::changeEvent(event);
}

void ReadCountsDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_help) {
        m_help();
        return;
    }
    QDialog::keyPressEvent(event);
}
