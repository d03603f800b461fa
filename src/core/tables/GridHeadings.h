#pragma once

#include <QString>

#include <functional>

class GridModel;

// Sets the heading rows of the two tables from the language file's keys; the moisture table's last
// two columns have no heading.
void setGridHeadings(GridModel &gridW, GridModel &gridGrad,
                     const std::function<QString(const QString &)> &message);
