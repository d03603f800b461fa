/*
 * Shows the intake counts in a dialog whose controls all have fixed pixel positions. The
 * constructor creates and places the controls, then calls FormCreate, which fills in the texts and
 * takes the numbers from IntakeCounts(), so the counts shown are those at construction. On
 * activation, changeEvent passes to FormActivate, which uses KeepOnScreen to bring the window back
 * within its screen. F1 goes to the help handler when there is one.
 */
#include "ui/tables/TfrmInfo.h"

#include "core/lang/TextPair.h"
#include "core/tables/IntakeCounts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// Russian text first, then English. No language is passed in this class; FormCreate leaves the
// choice to TextPair::text().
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

// Left edges of the two count columns; the row headings start at 2. The last column ends at 176 +
// 81 = 257, 4 pixels short of the dialog's width.
constexpr int ColumnW = 88;
constexpr int ColumnGrad = 176;
// Rows are 24 apart and 22 high, so 2 pixels separate them. The last one ends at 99, 11 above the
// button.
constexpr int RowTops[3] = {29, 53, 77};
constexpr int PanelWidth = 81;
constexpr int PanelHeight = 22;

// Heading lines are 13 high: placed at 1 and 14, they end at 27, just above the first row at 29. A
// taller font would need new positions here and in RowTops.
QLabel *heading(QWidget *parent, const char *name, int left, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(left, top, PanelWidth, 13);
    return label;
}

// `lowered` sets two things together: a sunken frame with bold text for counts, or a raised frame
// with normal text for row headings.
QLabel *panel(QWidget *parent, const char *name, int left, int top, bool lowered)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(left, top, PanelWidth, PanelHeight);
    label->setFrameStyle(QFrame::Panel | (lowered ? QFrame::Sunken : QFrame::Raised));
    QFont font = label->font();
    font.setBold(lowered);
    label->setFont(font);
    return label;
}

} // namespace

TfrmInfo::TfrmInfo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Инфо"));
    // Replaces the whole set of window flags. It is done before the dialog is shown, since Qt
    // hides a visible window when its flags change.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Must stay in step with the positions below: the button ends at 110 + 25 = 135, which leaves
    // 8 pixels under it.
    setFixedSize(261, 143);

    LabelW1 = heading(this, "LabelW1", ColumnW, 1);
    LabelW2 = heading(this, "LabelW2", ColumnW, 14);
    LabelGrad1 = heading(this, "LabelGrad1", ColumnGrad, 1);
    LabelGrad2 = heading(this, "LabelGrad2", ColumnGrad, 14);
    PanelRd = panel(this, "PanelRd", 2, RowTops[0], false);
    PanelAdd = panel(this, "PanelAdd", 2, RowTops[1], false);
    PanelMatch = panel(this, "PanelMatch", 2, RowTops[2], false);
    PanelRdW = panel(this, "PanelRdW", ColumnW, RowTops[0], true);
    PanelAddW = panel(this, "PanelAddW", ColumnW, RowTops[1], true);
    PanelMatchW = panel(this, "PanelMatchW", ColumnW, RowTops[2], true);
    PanelRdGrad = panel(this, "PanelRdGrad", ColumnGrad, RowTops[0], true);
    PanelAddGrad = panel(this, "PanelAddGrad", ColumnGrad, RowTops[1], true);
    PanelMatchGrad = panel(this, "PanelMatchGrad", ColumnGrad, RowTops[2], true);

    ButtonClose = new QPushButton(this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(92, 110, 75, 25);
    QFont bold = ButtonClose->font();
    bold.setBold(true);
    ButtonClose->setFont(bold);
    // Lets Enter close the dialog as a click does.
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);

    // Runs after every control exists, because it writes to nearly all of them.
    FormCreate();
}

void TfrmInfo::FormCreate()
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

    // The reference is read at once into texts, so counts that change later do not alter this
    // dialog.
    const IntakeCountsData &c = IntakeCounts();
    PanelRdW->setText(QString::number(c.RdW));
    PanelAddW->setText(QString::number(c.AddW));
    PanelMatchW->setText(QString::number(c.MatchW));
    PanelRdGrad->setText(QString::number(c.RdGrad));
    PanelAddGrad->setText(QString::number(c.AddGrad));
    PanelMatchGrad->setText(QString::number(c.MatchGrad));
}

// Limits x and y separately. bottom() is top + height - 1, so 1 is added back: on a screen 1080
// high starting at 0, a window 143 high gets y = 937 at most.
QPoint TfrmInfo::KeepOnScreen(const QRect &window, const QRect &screen)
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

// Compares and moves the frame's corner, so the title bar stays reachable too. Without a screen
// the window stays where it is.
void TfrmInfo::FormActivate()
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QPoint at = KeepOnScreen(frameGeometry(), s->geometry());
    if (at != frameGeometry().topLeft())
        move(at);
}

// The event marks both gaining and losing activation; only a window that is now active is moved.
// The base class still sees the event in both cases.
void TfrmInfo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QDialog::changeEvent(event);
}

// With a handler set, F1 stops here; otherwise it goes on to QDialog with the other keys, among
// them Escape and Enter.
void TfrmInfo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_help) {
        m_help();
        return;
    }
    QDialog::keyPressEvent(event);
}
