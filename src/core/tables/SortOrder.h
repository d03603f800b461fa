#pragma once

#include "core/tables/RowComparison.h"

#include <functional>
#include <optional>
#include <vector>

// The order in which the tables' exchange sort leaves rows, found without its quadratic cost.
//
// The exchange sort compares the row at each position j with every row after it and exchanges
// them when they are out of order; equal keys are never exchanged, but a third row exchanged past
// them can still change their relative order. Its result is the order sorted by key, in which the
// rows of each key value v come out as a queue would leave them: walking the range in its original
// order, a row of key v joins the end of the queue, and a row whose key comes before v turns a
// non-empty queue by one (its first row goes to the end). Ranks make that walk O(m log m).

// How the cells at two indices of the range stand, like compareRows.
using CompareAt = std::function<KeyOrder(int a, int b)>;
// Called with the percentage done, once per outer step of an exchange sort.
using SortProgress = std::function<void(int percent)>;

// The plain exchange sort of m cells: entry i of the result is the index of the cell that ends at
// position i.
std::vector<int> exchangeSortOrder(int m, const CompareAt &compare, bool ascending,
                                   const SortProgress &progress = {});

// Ranks whose order is that of the pairwise comparison of the cells (equal cells share a rank), or
// nothing when that comparison orders these cells inconsistently (numbers and texts mixed so that
// a before b before c before a).
std::optional<std::vector<int>> sortRanks(const std::vector<SortCell> &cells);

// The exchange sort's order for cells with these ranks (dense, from 0, as sortRanks gives them).
std::vector<int> exchangeOrderOfRanks(const std::vector<int> &ranks, bool ascending);

// The exchange sort's order of the table rows first..last (1 and on) by a column (below 0: the
// date-time-number key). The progress is reported only when the cells admit no fast way.
std::vector<int> sortTableRows(const GridModel &grid, int column, int first, int last, bool ascending,
                               QStringView decimalPoint, const SortProgress &progress = {});
