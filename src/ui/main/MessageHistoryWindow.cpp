/*
 * Keeps a read-only list of time-stamped messages in a tool window that can stick to a side of the
 * main window. A move or resize while it is visible recomputes the attach state and restarts a
 * one-second timer. When the timer runs out, an attached window is snapped into place through
 * placeFrame, which raises m_placing so that its own move does not start the cycle again.
 */
#include "ui/main/MessageHistoryWindow.h"

#include "core/app/DockRule.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

MessageHistoryWindow::MessageHistoryWindow(QWidget *mainWindow, int height)
    : QWidget(mainWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_historyMemo(new QPlainTextEdit(this))
    , m_placementTimer(new QTimer(this))
    , m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmStatus"));
    m_historyMemo->setReadOnly(true);
    m_historyMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_historyMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_historyMemo);

    m_placementTimer->setSingleShot(true);
    m_placementTimer->setInterval(1000);
    connect(m_placementTimer, &QTimer::timeout, this, &MessageHistoryWindow::savePlacement);

    const QScreen *screen = mainWindow ? mainWindow->screen() : nullptr;
    const int screenHeight = screen ? screen->geometry().height() : height;
    // std::clamp needs a lower bound no greater than the upper one, hence the inner max. A stored
    // height of 0 becomes 1, and one of 2000 on a screen 1080 high becomes 1080.
    resize(mainWindow ? mainWindow->width() : 400, std::clamp(height, 1, std::max(screenHeight, 1)));
}

void MessageHistoryWindow::addHistoryLine(const QString &text)
{
    m_historyMemo->appendPlainText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) +
                                   QStringLiteral(": ") + text);
}

QStringList MessageHistoryWindow::historyLines() const
{
    // Splitting an empty text would give one empty line, so an empty memo is answered with an
    // empty list.
    const QString all = m_historyMemo->toPlainText();
    return all.isEmpty() ? QStringList() : all.split(u'\n');
}

void MessageHistoryWindow::armTimer()
{
    // Starting afresh on each call puts the snap one second after the last move, not in the middle
    // of a drag.
    m_placementTimer->stop();
    m_placementTimer->setInterval(1000);
    m_placementTimer->start();
}

void MessageHistoryWindow::checkDockedState()
{
    armTimer();
    if (!m_main)
        return;
    // The leading :: picks the free function; the plain name would find this method.
    m_attachState = ::checkDockedState(frameGeometry(), m_main->frameGeometry());
}

void MessageHistoryWindow::savePlacement()
{
    m_placementTimer->stop();
    // State 0 means not attached, so the window stays where it was dropped.
    if (m_attachState == 0 || !m_main)
        return;
    placeFrame(snapToMain(m_attachState, frameGeometry(), m_main->frameGeometry()));
}

void MessageHistoryWindow::placeFrame(const QRect &frame)
{
    // move() takes the outer corner but resize() the inner size, so the frame's share is taken
    // off. With an outer size of 310x440 around 300x400, the margins are 10x40.
    const QSize margins = frameGeometry().size() - size();
    m_placing = true;
    move(frame.topLeft());
    resize(frame.size() - margins);
    m_placing = false;
}

void MessageHistoryWindow::forgetMainWindow()
{
    // With the pointer cleared, a later move may still arm the timer, but savePlacement then
    // returns without placing anything.
    m_attachState = 0;
    m_main = nullptr;
    m_placementTimer->stop();
}

void MessageHistoryWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Moves made before the window is shown are not the user's and leave the attach state alone.
    if (!m_placing && isVisible())
        checkDockedState();
}

void MessageHistoryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_placing && isVisible())
        checkDockedState();
}
