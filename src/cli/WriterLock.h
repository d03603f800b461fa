#pragma once

#include "core/project/ProjectLock.h"

#include <memory>

// hygo-cli's writers (read, sort, delete) hold the project's lock for their whole run, so that two
// of them, or one and the window, never write it over each other. Waits up to waitSeconds for
// another writer to let go, saying so once on standard error; nothing, said there in the language
// `lang`, while the lock stays held. Where no lock file can be made (a missing folder, one the user
// may not write) no other writer can lock either, and the command goes on: its own write fails
// there and says why.
std::unique_ptr<ProjectLock> lockForWriting(const QString &project, int waitSeconds, quint8 lang);
