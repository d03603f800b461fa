#include "core/project/ProjectLock.h"

#include "core/lang/TextPair.h"
#include "core/text/WholeFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {

const TextPair Holder{"%1 (процесс %2 на компьютере %3)", "%1 (process %2 on %3)"};
const TextPair UnknownHolder{"другая программа", "another program"};

// Short enough that a writer waiting behind another starts soon after it ends.
constexpr qint64 PollIntervalMs = 20;

} // namespace

ProjectLock::ProjectLock(const QString &projectFile)
    : m_projectFile(projectFile)
    , m_file(lockFileName(projectFile))
{
    // An old lock is no sign of a dead owner: a window may keep a project open for weeks.
    m_file.setStaleLockTime(0);
}

QString ProjectLock::lockFileName(const QString &projectFile)
{
    const QFileInfo target(saveTarget(projectFile));
    return target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".lock"));
}

ProjectLock::Result ProjectLock::lock(std::chrono::milliseconds wait)
{
    if (m_file.isLocked())
        return Result::Taken;
    const QDeadlineTimer deadline(wait);
    for (;;) {
        if (m_file.tryLock(0))
            return Result::Taken;
        if (m_file.error() != QLockFile::LockFailedError)
            return Result::Unavailable;
        if (deadline.hasExpired())
            return Result::Held;
        QThread::msleep(static_cast<unsigned long>(std::min(PollIntervalMs, deadline.remainingTime())));
    }
}

QString ProjectLock::holder(quint8 lang) const
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (!m_file.getLockInfo(&pid, &host, &program))
        return UnknownHolder[lang];
    return Holder[lang].arg(program.isEmpty() ? UnknownHolder[lang] : program).arg(pid).arg(host);
}
