#pragma once

#include "core/project/ProjectView.h"

#include <QList>

// The shares a table's columns start with, in the units of WidthShares: the moisture table's give
// the date, time and readings the room their texts need at the window's first size; the calibration
// table's are equal.
QList<int> defaultWidthShares(ProjectTable table);
