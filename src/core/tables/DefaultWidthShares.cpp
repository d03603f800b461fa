#include "core/tables/DefaultWidthShares.h"

#include "core/settings/WidthShares.h"
#include "core/tables/TableRows.h"

QList<int> defaultWidthShares(ProjectTable table)
{
    if (table == ProjectTable::Grad)
        return QList<int>(ColumnsGrad, defaultWidthShare(ColumnsGrad));
    // Date, time, number, material, moisture, sensor, measurements and the two readings.
    static_assert(ColumnsW == 9);
    return {18000, 14000, 6000, 15000, 10000, 11000, 7000, 9500, 9500};
}
