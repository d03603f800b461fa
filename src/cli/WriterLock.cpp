/*
 * Tries the lock at once and, if another writer holds it and waitSeconds is above zero, announces
 * the wait and tries again with that time limit.
 */
#include "WriterLock.h"

#include "CliTexts.h"

#include <QDir>

#include <chrono>
#include <cstdio>

namespace {

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

} // namespace

std::unique_ptr<ProjectLock> lockForWriting(const QString &project, int waitSeconds, quint8 lang)
{
    auto lock = std::make_unique<ProjectLock>(project);
    ProjectLock::Result result = lock->lock();
    const QString name = QDir::toNativeSeparators(project);
    if (result == ProjectLock::Result::Held && waitSeconds > 0) {
        say(CliTexts::LockWaiting[lang].arg(name, lock->holder(lang)).arg(waitSeconds));
        result = lock->lock(std::chrono::seconds(waitSeconds));
    }
    // Any result but Held returns the object, so a non-null pointer does not prove that the lock
    // was taken.
    if (result == ProjectLock::Result::Held) {
        say(CliTexts::LockHeld[lang].arg(name, lock->holder(lang)));
        return nullptr;
    }
    return lock;
}
