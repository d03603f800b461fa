#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

// The lock that makes one program the only writer of a project: a QLockFile beside the project,
// named ".<file name>.lock". Only a dead owner's lock is taken over; a live writer keeps its lock
// however long it has held it. Released when destroyed.
class ProjectLock
{
public:
    enum class Result { Taken, Held, Unavailable };

    explicit ProjectLock(const QString &projectFile);
    ProjectLock(const ProjectLock &) = delete;
    ProjectLock &operator=(const ProjectLock &) = delete;

    // The lock file of a project; a project reached through symbolic links is locked where it is.
    static QString lockFileName(const QString &projectFile);

    const QString &projectFile() const { return m_projectFile; }
    // Takes the lock; while another process holds it, tries again until `wait` has passed. Held
    // means that process still has it; Unavailable that no lock file can be made there.
    Result lock(std::chrono::milliseconds wait = {});
    // After Held: who holds the lock, "hygo-cli (process 4711 on pc)", in the language `lang`.
    QString holder(quint8 lang) const;

private:
    QString m_projectFile;
    QLockFile m_file;
};
