#pragma once

#include <QColor>

// The link lamp's colours.
namespace LinkColour {

// The last exchange failed.
inline QColor red()
{
    return QColor(255, 0, 0);
}
// The meter was not found for a request.
inline QColor yellow()
{
    return QColor(255, 255, 0);
}
// The meter is found and an exchange runs; while idle: the meter is plugged in.
inline QColor green()
{
    return QColor(0, 255, 0);
}
// The last exchange finished; while idle: no meter plugged in.
inline QColor gray()
{
    return QColor(128, 128, 128);
}

} // namespace LinkColour
