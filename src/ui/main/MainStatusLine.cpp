#include "ui/main/MainStatusLine.h"

#include "ui/main/LinkIndicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace {

// The line is 23 pixels high; QStatusBar gives its items the 18 pixels from the fourth down.
constexpr int LineHeight = 23;
constexpr int ItemHeight = LineHeight - 5;
constexpr int CancelWidth = 70;
constexpr int ProgressWidth = 135;
// Room right of the lamp, where the two narrow panels of the line lie.
constexpr int RightMargin = 19;

// `widget` `top` pixels below the top of the items and `right` pixels clear of the next one.
QVBoxLayout *placed(QWidget *widget, int top, int right)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, top, right, 0);
    column->setSpacing(0);
    column->addWidget(widget);
    column->addStretch();
    return column;
}

} // namespace

MainStatusLine::MainStatusLine(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    setFixedHeight(LineHeight);

    m_statusButton = new QPushButton(this);
    m_statusButton->setObjectName(QStringLiteral("sbStatus"));
    m_statusButton->setFlat(true);
    m_statusButton->setFocusPolicy(Qt::NoFocus);
    // The status bar starts its items 2 pixels in and 3 down: this padding puts the text 5 pixels in
    // from the line's edge and centres it on the line.
    m_statusButton->setStyleSheet(QStringLiteral("text-align: left; padding: 0 4px 1px 3px; border: 0;"));
    m_statusButton->setFixedHeight(ItemHeight);
    // A long text must not widen the window.
    m_statusButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_statusButton, &QPushButton::clicked, this, &MainStatusLine::textClicked);
    m_statusButton->installEventFilter(this);

    auto *panels = new QWidget(this);
    m_cancelButton = new QPushButton(panels);
    m_cancelButton->setObjectName(QStringLiteral("btnCancelRead"));
    m_cancelButton->setFocusPolicy(Qt::NoFocus);
    m_cancelButton->setFixedSize(CancelWidth, ItemHeight);
    m_cancelButton->hide();
    connect(m_cancelButton, &QPushButton::clicked, this, &MainStatusLine::cancelClicked);

    m_progressBar = new QProgressBar(panels);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedSize(ProgressWidth, LineHeight - 6);
    // Hidden, it keeps its place, so the lamp does not move when a transfer starts.
    QSizePolicy keep = m_progressBar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progressBar->setSizePolicy(keep);
    m_progressBar->hide();

    m_linkIndicator = new LinkIndicator(panels);
    m_linkIndicator->setObjectName(QStringLiteral("ShapeLink"));

    auto *row = new QHBoxLayout(panels);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(placed(m_cancelButton, 0, 3));
    row->addLayout(placed(m_progressBar, 1, 9));
    row->addLayout(placed(m_linkIndicator, (ItemHeight - m_linkIndicator->height()) / 2 - 1, 0));

    auto *margin = new QWidget(this);
    margin->setFixedSize(RightMargin, 1);

    addWidget(m_statusButton, 1);
    addPermanentWidget(panels);
    addPermanentWidget(margin);
}

void MainStatusLine::setText(const QString &text)
{
    m_text = text;
    m_statusButton->setToolTip(text);
    showFittingText();
}

QString MainStatusLine::text() const
{
    return m_text;
}

void MainStatusLine::showFittingText()
{
    // The button's padding: 3 pixels left, 4 right.
    const int room = m_statusButton->width() - 7;
    QString shown = m_statusButton->fontMetrics().elidedText(m_text, Qt::ElideRight, room);
    // A button takes "&" for a shortcut mark; a file name may hold one.
    m_statusButton->setText(shown.replace(u'&', QStringLiteral("&&")));
}

bool MainStatusLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_statusButton && event->type() == QEvent::Resize)
        showFittingText();
    return QStatusBar::eventFilter(watched, event);
}

void MainStatusLine::showProgress(int maximum)
{
    m_progressBar->setRange(0, maximum);
    m_progressBar->setValue(0);
    m_progressBar->show();
}

void MainStatusLine::setProgress(int position)
{
    m_progressBar->setValue(position);
}

void MainStatusLine::hideProgress()
{
    m_progressBar->hide();
}

QColor MainStatusLine::linkColour() const
{
    return m_linkIndicator->colour();
}

void MainStatusLine::setLinkColour(const QColor &colour)
{
    m_linkIndicator->setColour(colour);
}

void MainStatusLine::showCancel(const QString &caption)
{
    m_cancelButton->setText(caption);
    m_cancelButton->show();
}

void MainStatusLine::hideCancel()
{
    m_cancelButton->hide();
}

void MainStatusLine::paintEvent(QPaintEvent *)
{
    // One sunken panel around the whole line instead of a frame per item.
    QPainter p(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.frameShape = QFrame::StyledPanel;
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = 1;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
}
