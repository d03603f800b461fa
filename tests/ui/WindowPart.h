#pragma once

#include <QObject>
#include <QString>

// The child of `window` with the object name `name`: how the tests reach a window's widgets and
// actions. A missing one ends the run with its name rather than a crash further on.
template<typename T> T *part(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), T::staticMetaObject.className(),
               name);
    return found;
}
