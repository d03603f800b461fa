#pragma once

#include "core/analysis/ChartSeries.h"

#include <QColor>

#include <vector>

enum class ChartMarker { Circle, Square, Triangle, Diamond, Star, Pentagon };

// How one line of the chart is drawn: ten colours that stay apart (for colour-blind eyes too) for
// the first ten lines, then the same colours again with another marker shape, so that up to sixty
// lines can be told apart.
struct ChartSeriesStyle
{
    QColor colour;
    ChartMarker marker = ChartMarker::Circle;
};

ChartSeriesStyle chartSeriesStyle(size_t index);

// Each line's place when the lines are ordered by their number of points, most first (ties in the
// lines' own order). Styles go by it, so the lines shown at first get the ten colours, and a line
// keeps its style whichever others the user shows.
std::vector<size_t> rankByPoints(const std::vector<ChartSeries> &lines);

// Which lines the chart shows until the user picks: the `limit` lines with the most points, since
// fifty materials in one plot say nothing.
std::vector<bool> mostPointsShown(const std::vector<ChartSeries> &lines, size_t limit);
