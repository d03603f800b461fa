#pragma once

#include <QWidget>

class QPlainTextEdit;
class QTimer;

// The message history window: every status report with its time, kept while the program runs. It
// attaches itself to a side of the main window when dropped near one and then follows it.
// Object name "frmStatus"; its controls and handlers keep the system's names (Memo1,
// TimerSaveFormParamTimer), so a search from a setting or a message finds them.
class MessageHistoryWindow : public QWidget
{
    Q_OBJECT

public:
    // `mainWindow` is the window it attaches to; `height` is the stored height, cut to the screen.
    MessageHistoryWindow(QWidget *mainWindow, int height);

    QPlainTextEdit *Memo1;
    QTimer *TimerSaveFormParam;

    int attachState() const { return m_attachState; }
    void setAttachState(int state) { m_attachState = state; }

    void AddHistoryLine(const QString &text);
    QStringList historyLines() const;

    // Arms the snap timer and recomputes the attach state from the current bounds.
    void checkDockedState();
    // Moves (and perhaps sizes) the window against the main window by its attach state.
    void TimerSaveFormParamTimer();
    void ArmTimer();

    // Places the window at outer bounds `frame` without taking the move for a drag.
    void PlaceFrame(const QRect &frame);
    // Stops following the main window: no later layout or move reaches it.
    void ForgetMainWindow();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_main;
    int m_attachState = 0;
    bool m_placing = false;
};
