#pragma once

#include <QSet>
#include <QString>

#include <condition_variable>
#include <mutex>

class NamedEvent;

// Where a set of named events takes its names, and the one lock they share so that a thread can
// wait for several of them at once. Events that are waited for together must share a namespace,
// which outlives them. A second set of events in the same namespace gets its own names.
class EventNamespace
{
public:
    EventNamespace() = default;
    EventNamespace(const EventNamespace &) = delete;
    EventNamespace &operator=(const EventNamespace &) = delete;

private:
    friend class NamedEvent;

    // The first free name of baseName followed by 0 to 99, now taken; empty when all are taken.
    QString takeName(const QString &baseName);
    void releaseName(const QString &name);

    // Standard primitives rather than Qt's, so that thread checkers see every hand-over.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QSet<QString> m_names;
};
