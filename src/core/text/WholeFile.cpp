#include "core/text/WholeFile.h"

#include <QSaveFile>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

bool syncToDisk(QFileDevice &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool commitWholeFile(QSaveFile &file)
{
    if (!file.isOpen())
        return false;
    if (file.error() != QFileDevice::NoError || !syncToDisk(file)) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}
