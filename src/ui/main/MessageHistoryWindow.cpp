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
    , Memo1(new QPlainTextEdit(this))
    , TimerSaveFormParam(new QTimer(this))
    , m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmStatus"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);

    TimerSaveFormParam->setSingleShot(true);
    TimerSaveFormParam->setInterval(1000);
    connect(TimerSaveFormParam, &QTimer::timeout, this, &MessageHistoryWindow::TimerSaveFormParamTimer);

    const QScreen *screen = mainWindow ? mainWindow->screen() : nullptr;
    const int screenHeight = screen ? screen->geometry().height() : height;
    resize(mainWindow ? mainWindow->width() : 400, std::clamp(height, 1, std::max(screenHeight, 1)));
}

void MessageHistoryWindow::AddHistoryLine(const QString &text)
{
    Memo1->appendPlainText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(": ") +
                           text);
}

QStringList MessageHistoryWindow::historyLines() const
{
    const QString all = Memo1->toPlainText();
    return all.isEmpty() ? QStringList() : all.split(u'\n');
}

void MessageHistoryWindow::ArmTimer()
{
    TimerSaveFormParam->stop();
    TimerSaveFormParam->setInterval(1000);
    TimerSaveFormParam->start();
}

void MessageHistoryWindow::checkDockedState()
{
    ArmTimer();
    if (!m_main)
        return;
    m_attachState = ::checkDockedState(frameGeometry(), m_main->frameGeometry());
}

void MessageHistoryWindow::TimerSaveFormParamTimer()
{
    TimerSaveFormParam->stop();
    if (m_attachState == 0 || !m_main)
        return;
    PlaceFrame(snapToMain(m_attachState, frameGeometry(), m_main->frameGeometry()));
}

void MessageHistoryWindow::PlaceFrame(const QRect &frame)
{
    const QSize margins = frameGeometry().size() - size();
    m_placing = true;
    move(frame.topLeft());
    resize(frame.size() - margins);
    m_placing = false;
}

void MessageHistoryWindow::ForgetMainWindow()
{
    m_attachState = 0;
    m_main = nullptr;
    TimerSaveFormParam->stop();
}

void MessageHistoryWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!m_placing && isVisible())
        checkDockedState();
}

void MessageHistoryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_placing && isVisible())
        checkDockedState();
}
