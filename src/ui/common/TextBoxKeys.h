#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QPlainTextEdit;

// Keeps keys that a window's commands share with text editing for the text boxes it watches: while
// an editable box has the focus, such a key edits its text, or does nothing, and never runs the
// window's command. Qt's text boxes claim their own platform's Undo and Redo keys, but not the ones
// the window adds (Ctrl+Y on Linux).
class TextBoxKeys : public QObject
{
public:
    TextBoxKeys(QList<QKeySequence> keys, QObject *parent);

    void watch(QPlainTextEdit *textBox);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QKeySequence> m_keys;
};
