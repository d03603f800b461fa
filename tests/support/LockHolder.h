#pragma once

#include <QProcess>
#include <QString>

// A second process that holds a project's lock (the hold-project-lock helper) until it is released
// or killed. Tests that use it define HOLD_PROJECT_LOCK as the helper's path.
class LockHolder
{
public:
    explicit LockHolder(const QString &project)
    {
        m_process.start(QStringLiteral(HOLD_PROJECT_LOCK), {project});
        // Returns as soon as the helper says it has the lock; the time-out only ends a broken run.
        m_held = m_process.waitForReadyRead(30000) && m_process.readAll().startsWith("held");
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    bool held() const { return m_held; }
    qint64 pid() const { return m_process.processId(); }
    // Lets go of the lock as a writer that ends does.
    void release()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
    }
    // Dies without letting go: the lock file stays behind with the dead owner's process id.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
    bool m_held = false;
};
