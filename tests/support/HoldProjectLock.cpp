// Another process for the lock tests: takes the lock of the project named by its argument, says
// "held" on standard output, and keeps the lock until its standard input closes.
#include "core/project/ProjectLock.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    ProjectLock lock(QString::fromLocal8Bit(argv[1]));
    if (lock.lock() != ProjectLock::Result::Taken)
        return 1;
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
