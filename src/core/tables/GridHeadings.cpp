/*
 * Looks up each heading text through the caller's message function and sets it on the two table
 * models, matching keys to columns by position.
 */
#include "core/tables/GridHeadings.h"
#include "core/tables/GridModel.h"

#include <iterator>

void setGridHeadings(GridModel &gridW, GridModel &gridGrad,
                     const std::function<QString(const QString &)> &message)
{
    static const char *const headingsW[] = {"Date", "Time", "Num", "Material", "W", "Sensor", "AverageNum"};
    static const char *const headingsGrad[] = {"Date", "Time", "Num", "DT", "Sensor"};
    // Columns beyond the seven keys get an empty text, which also clears a heading set earlier.
    for (int i = 0; i < gridW.columnCount(); ++i)
        gridW.setHeading(i, i < int(std::size(headingsW)) ? message(QString::fromLatin1(headingsW[i]))
                                                          : QString());
    for (int i = 0; i < gridGrad.columnCount() && i < int(std::size(headingsGrad)); ++i)
        gridGrad.setHeading(i, message(QString::fromLatin1(headingsGrad[i])));
}
