#pragma once

#include <QWidget>

class QPlainTextEdit;
class QTimer;

// The message history window: every status report with its time, kept while the program runs. It
// attaches itself to a side of the main window when dropped near one and then follows it.
// Object name "frmStatus"; the glossary in docs/architecture.md gives the system's names
// of its controls and handlers.
class MessageHistoryWindow : public QWidget
{
    Q_OBJECT

public:
    // `mainWindow` is the window it attaches to; `height` is the stored height, cut to the screen.
    MessageHistoryWindow(QWidget *mainWindow, int height);

    QPlainTextEdit *m_historyMemo;
    QTimer *m_placementTimer;

    int attachState() const { return m_attachState; }
    void setAttachState(int state) { m_attachState = state; }

    void addHistoryLine(const QString &text);
    QStringList historyLines() const;

    // Arms the snap timer and recomputes the attach state from the current bounds.
    void checkDockedState();
    // Moves (and perhaps sizes) the window against the main window by its attach state.
    void savePlacement();
    void armTimer();

    // Places the window at outer bounds `frame` without taking the move for a drag.
    void placeFrame(const QRect &frame);
    // Stops following the main window: no later layout or move reaches it.
    void forgetMainWindow();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_main;
    int m_attachState = 0;
    bool m_placing = false;
};
