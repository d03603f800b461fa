/*
 * Shows six intake counts in a fixed-size dialog: rows for read, added and matched records,
 * columns for moisture and calibration. The constructor makes the widgets with neither text nor
 * position, then createContents writes the texts and numbers and ends by calling layOut, which
 * measures those texts to size the columns. That order has to stay, since a layout made before the
 * texts would measure empty labels. The counts are read once, during construction. Later events
 * have two effects: gaining activation pulls the window back onto its screen, and F1 runs the help
 * handler if one was set.
 */
#include "ui/tables/ReadCountsDialog.h"

#include "core/lang/TextPair.h"
#include "core/tables/IntakeCounts.h"
#include "ui/common/SecondaryWindow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// Each pair holds the Russian text first and the English second. The two column headings are split
// over two labels each, one above the other.
struct InfoTexts
{
    TextPair m_caption{"Инфо", "Info"};
    TextPair m_moistureLabel1{"Измерения", "Humidity"};
    TextPair m_moistureLabel2{"влажности", "measurements"};
    TextPair m_calibrationLabel1{"Режим", "Graduation"};
    TextPair m_calibrationLabel2{"градуировки", "mode"};
    TextPair m_readHeading{"Считано", "Read"};
    TextPair m_addedHeading{"Добавлено", "Added"};
    TextPair m_matchedHeading{"Совпадений", "Matched"};
    TextPair m_closeButton{"Закрыть", "Close"};
};

// PanelWidth is the least width of a column, which layOut may raise. RowStep less PanelHeight
// leaves 2 pixels between rows.
constexpr int PanelWidth = 81;
constexpr int PanelHeight = 22;
constexpr int ColumnGap = 5;
constexpr int RowStep = 24;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

// The parent owns the label. It gets no geometry here, because layOut places it once the texts are
// known.
QLabel *heading(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A count, in a sunken panel; the headings are plain text, which a raised panel would make look
// like buttons.
QLabel *countPanel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // font() gives a read-only reference, so the bold face is set on a copy and handed back.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// `counts` is used during construction and no reference to it is kept, so the caller may drop it
// afterwards.
ReadCountsDialog::ReadCountsDialog(const IntakeCounts &counts, quint8 lang, QWidget *parent)
    : QDialog(parent, secondaryWindowFlags(WindowSizing::Fixed))
{
    setObjectName(QStringLiteral("frmInfo"));
    m_moistureLabel1 = heading(this, "LabelW1");
    m_moistureLabel2 = heading(this, "LabelW2");
    m_calibrationLabel1 = heading(this, "LabelGrad1");
    m_calibrationLabel2 = heading(this, "LabelGrad2");
    m_readHeading = heading(this, "PanelRd");
    m_addedHeading = heading(this, "PanelAdd");
    m_matchedHeading = heading(this, "PanelMatch");
    m_readMoisture = countPanel(this, "PanelRdW");
    m_addedMoisture = countPanel(this, "PanelAddW");
    m_matchedMoisture = countPanel(this, "PanelMatchW");
    m_readCalibration = countPanel(this, "PanelRdGrad");
    m_addedCalibration = countPanel(this, "PanelAddGrad");
    m_matchedCalibration = countPanel(this, "PanelMatchGrad");

    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("ButtonClose"));
    QFont bold = m_closeButton->font();
    bold.setBold(true);
    m_closeButton->setFont(bold);
    // As the default button it also answers Enter, which closes the dialog through accept().
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    // Comes last because it writes to every label and to the button made above.
    createContents(counts, lang);
}

// Turns the counts into label texts once; a later change in the counts does not reach an open
// dialog.
void ReadCountsDialog::createContents(const IntakeCounts &c, quint8 lang)
{
    const InfoTexts t;
    setWindowTitle(t.m_caption[lang]);
    m_moistureLabel1->setText(t.m_moistureLabel1[lang]);
    m_moistureLabel2->setText(t.m_moistureLabel2[lang]);
    m_calibrationLabel1->setText(t.m_calibrationLabel1[lang]);
    m_calibrationLabel2->setText(t.m_calibrationLabel2[lang]);
    m_readHeading->setText(t.m_readHeading[lang]);
    m_addedHeading->setText(t.m_addedHeading[lang]);
    m_matchedHeading->setText(t.m_matchedHeading[lang]);
    m_closeButton->setText(t.m_closeButton[lang]);

    m_readMoisture->setText(QString::number(c.RdW));
    m_addedMoisture->setText(QString::number(c.AddW));
    m_matchedMoisture->setText(QString::number(c.MatchW));
    m_readCalibration->setText(QString::number(c.RdGrad));
    m_addedCalibration->setText(QString::number(c.AddGrad));
    m_matchedCalibration->setText(QString::number(c.MatchGrad));
    // Needs all headings set, as the column width is taken from their texts.
    layOut();
}

void ReadCountsDialog::layOut()
{
    // Three columns of panels under two heading lines; a column widens when a text of the current
    // language or font would not fit, so no caption is clipped.
    int width = PanelWidth;
    // The 8 extra pixels leave 4 on either side of a centred text. One width serves all three
    // columns, so the longest heading widens them all.
    for (const QLabel *label : {m_moistureLabel1, m_moistureLabel2, m_calibrationLabel1, m_calibrationLabel2,
                                m_readHeading, m_addedHeading, m_matchedHeading})
        width = std::max(width, label->fontMetrics().horizontalAdvance(label->text()) + 8);
    const int line = std::max(13, m_moistureLabel1->fontMetrics().height());
    // At the least width of 81 the columns start at 2, 88 and 174, and the dialog becomes 174 + 81
    // + 4 = 259 wide.
    const int columns[3] = {2, 2 + width + ColumnGap, 2 + 2 * (width + ColumnGap)};
    m_moistureLabel1->setGeometry(columns[1], 1, width, line);
    m_moistureLabel2->setGeometry(columns[1], 1 + line, width, line);
    m_calibrationLabel1->setGeometry(columns[2], 1, width, line);
    m_calibrationLabel2->setGeometry(columns[2], 1 + line, width, line);
    // Each row holds its heading, the moisture count and the calibration count, in the order of
    // `columns`; swapping entries would put a number under the wrong heading.
    QLabel *const rows[3][3] = {{m_readHeading, m_readMoisture, m_readCalibration},
                                {m_addedHeading, m_addedMoisture, m_addedCalibration},
                                {m_matchedHeading, m_matchedMoisture, m_matchedCalibration}};
    // With 13-pixel heading lines the rows start at 29, 53 and 77, the button at 29 + 48 + 22 + 11
    // = 110, and the dialog is 143 high.
    const int firstRow = 3 + 2 * line;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            rows[r][c]->setGeometry(columns[c], firstRow + r * RowStep, width, PanelHeight);
    }
    const int dialogWidth = columns[2] + width + 4;
    const int buttonTop = firstRow + 2 * RowStep + PanelHeight + 11;
    m_closeButton->setGeometry((dialogWidth - ButtonWidth - 1) / 2, buttonTop, ButtonWidth, ButtonHeight);
    // The children have absolute positions and would not follow a resize, so the size is fixed to
    // fit them.
    setFixedSize(dialogWidth, buttonTop + ButtonHeight + 8);
}

// Clamps each axis on its own. QRect::right() is left + width - 1, hence the + 1: on a screen 1920
// wide starting at 0, a window 259 wide gets x = 1661 at most.
QPoint ReadCountsDialog::keepOnScreen(const QRect &window, const QRect &screen)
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

// Works with the frame, title bar included, because move() places the frame's corner of a
// top-level window. It moves only when the corner would change.
void ReadCountsDialog::moveOntoScreen()
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QPoint at = keepOnScreen(frameGeometry(), s->geometry());
    if (at != frameGeometry().topLeft())
        move(at);
}

// ActivationChange arrives on losing activation as well as on gaining it; isActiveWindow() lets
// only the gain through.
void ReadCountsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        moveOntoScreen();
    QDialog::changeEvent(event);
}

// F1 is consumed only when a handler is set. Other keys go to QDialog, which closes on Escape and
// presses the default button on Enter.
void ReadCountsDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_help) {
        m_help();
        return;
    }
    QDialog::keyPressEvent(event);
}
