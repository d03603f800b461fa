#pragma once

#include <QPixmap>

// The program's own logo, drawn rather than shipped: a drop over the name, in the program's blue.
QPixmap projectLogo(const QSize &size);
