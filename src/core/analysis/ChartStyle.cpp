/*
 * Gives each line of the chart its colour and marker from a place number and works out those
 * places from the lines' sizes, which also decide the lines shown at first.
 */
#include "core/analysis/ChartStyle.h"

#include <algorithm>
#include <numeric>

namespace {

// A qualitative palette of ten (Tableau 10).
constexpr QRgb Palette[] = {0x4E79A7, 0xF28E2B, 0xE15759, 0x76B7B2, 0x59A14F,
                            0xEDC948, 0xB07AA1, 0xFF9DA7, 0x9C755F, 0x6B6B6B};
constexpr ChartMarker Markers[] = {ChartMarker::Circle,  ChartMarker::Square, ChartMarker::Triangle,
                                   ChartMarker::Diamond, ChartMarker::Star,   ChartMarker::Pentagon};

} // namespace

ChartSeriesStyle chartSeriesStyle(size_t index)
{
    const size_t colours = std::size(Palette);
    // The marker changes after each full round of colours: index 23 takes colour 3 and marker 2,
    // the triangle. Index 60 starts again with the first pair.
    return {QColor(Palette[index % colours]), Markers[(index / colours) % std::size(Markers)]};
}

std::vector<size_t> rankByPoints(const std::vector<ChartSeries> &lines)
{
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lines[a].points.size() > lines[b].points.size(); });
    // Turns `order`, which holds the line at each place, into the place of each line. Lines of 5,
    // 9 and 9 points give the order 1, 2, 0 and the ranks 2, 0, 1.
    std::vector<size_t> rank(lines.size());
    for (size_t place = 0; place < order.size(); ++place)
        rank[order[place]] = place;
    return rank;
}

std::vector<bool> mostPointsShown(const std::vector<ChartSeries> &lines, size_t limit)
{
    const std::vector<size_t> rank = rankByPoints(lines);
    std::vector<bool> shown(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        shown[i] = rank[i] < limit;
    return shown;
}
