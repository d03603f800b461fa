#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <functional>

// Runs an action each time a window of type W shows, from inside that window's own event loop, as a
// user who waits for a dialog to appear and then answers it. It reacts to the show itself, so it
// never races the dialog, and it stops watching when it goes out of scope.
template<class W> class WhenShown : public QObject
{
public:
    explicit WhenShown(std::function<void(W *)> action)
        : m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *window = qobject_cast<W *>(watched)) {
                ++m_count;
                // Queued: a modal dialog's exec() runs it once its loop is running.
                QMetaObject::invokeMethod(
                    this,
                    [this, window = QPointer<W>(window)] {
                        if (window)
                            m_action(window);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    std::function<void(W *)> m_action;
    int m_count = 0;
};
