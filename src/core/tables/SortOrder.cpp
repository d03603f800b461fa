#include "core/tables/SortOrder.h"

#include "core/tables/GridModel.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

std::u16string_view units(const QString &s)
{
    return {reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size())};
}

// Counts over positions 0..n-1, with prefix sums and the search for the k-th free place.
class Fenwick
{
public:
    explicit Fenwick(int n)
        : m_tree(size_t(n) + 1, 0)
    {}
    void add(int at, int delta)
    {
        for (size_t i = size_t(at) + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += delta;
    }
    // The sum over positions below `at`.
    int prefix(int at) const
    {
        int sum = 0;
        for (size_t i = size_t(at); i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }
    // The position where the prefix sum reaches k + 1 (k from 0): the k-th counted place.
    int find(int k) const
    {
        size_t at = 0;
        size_t step = 1;
        while (step * 2 < m_tree.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (at + step < m_tree.size() && m_tree[at + step] <= k) {
                at += step;
                k -= m_tree[at];
            }
        }
        return int(at);
    }

private:
    std::vector<int> m_tree;
};

// Dense ranks of values ordered by `less`, equal ones sharing a rank.
template<typename Less, typename Equal>
std::vector<int> denseRanks(std::vector<int> indices, size_t n, Less less, Equal equal)
{
    std::sort(indices.begin(), indices.end(), less);
    std::vector<int> rank(n, 0);
    int r = 0;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i > 0 && !equal(indices[i - 1], indices[i]))
            ++r;
        rank[size_t(indices[i])] = r;
    }
    return rank;
}

// The queue of one key's rows at the end of the walk. positions: where the rows stand in the
// range, in order; before[i]: how many rows with an earlier key stand between row i - 1 and row i
// (before[size] those after the last).
void queueOrder(const std::vector<int> &positions, const std::vector<int> &before, std::vector<int> &out)
{
    const int c = int(positions.size());
    // The queue as a line with a moving head: joining the end means entering the line just in
    // front of the head; a turn moves the head on.
    std::vector<int> insertAt(size_t(c), 0);
    int head = 0;
    for (int i = 0; i < c; ++i) {
        if (i > 0) {
            head = int((qint64(head) + before[size_t(i)]) % i);
            insertAt[size_t(i)] = head;
            ++head;
        }
    }
    head = int((qint64(head) + before[size_t(c)]) % c);

    // The line's final order: the last to enter takes its place first.
    Fenwick free(c);
    for (int i = 0; i < c; ++i)
        free.add(i, 1);
    std::vector<int> line(size_t(c), 0);
    for (int i = c - 1; i >= 0; --i) {
        const int place = free.find(insertAt[size_t(i)]);
        line[size_t(place)] = positions[size_t(i)];
        free.add(place, -1);
    }
    for (int i = 0; i < c; ++i)
        out.push_back(line[size_t((head + i) % c)]);
}

} // namespace

std::vector<int> ExchangeSortOrder(int m, const CompareAt &compare, bool ascending,
                                   const SortProgress &progress)
{
    std::vector<int> at(size_t(std::max(m, 0)));
    std::iota(at.begin(), at.end(), 0);
    const int outOfOrder = ascending ? 2 : 1;
    for (int j = 0; j + 1 < m; ++j) {
        if (progress)
            progress(int((qint64(j) * 100 + (m - 1) / 2) / (m - 1)));
        for (int k = j + 1; k < m; ++k) {
            if (compare(at[size_t(j)], at[size_t(k)]) == outOfOrder)
                std::swap(at[size_t(j)], at[size_t(k)]);
        }
    }
    return at;
}

std::optional<std::vector<int>> SortRanks(const std::vector<SortCell> &cells)
{
    const size_t n = cells.size();
    std::vector<int> numbers, texts;
    for (size_t i = 0; i < n; ++i)
        (cells[i].isNumber ? numbers : texts).push_back(int(i));
    auto byText = [&](int a, int b) { return units(cells[size_t(a)].text) < units(cells[size_t(b)].text); };
    auto sameText = [&](int a, int b) { return cells[size_t(a)].text == cells[size_t(b)].text; };
    auto byNumber = [&](int a, int b) { return cells[size_t(a)].number < cells[size_t(b)].number; };
    auto sameNumber = [&](int a, int b) { return cells[size_t(a)].number == cells[size_t(b)].number; };
    if (texts.empty())
        return denseRanks(std::move(numbers), n, byNumber, sameNumber);
    if (numbers.empty())
        return denseRanks(std::move(texts), n, byText, sameText);

    // Numbers and texts mixed: numbers compare as numbers among themselves and as texts with the
    // rest. That is an order only when the numbers textually before any text are all numerically
    // before the numbers textually after it; then each text sits between two groups of numbers.
    const std::vector<int> group = denseRanks(numbers, n, byNumber, sameNumber);
    std::vector<int> all(n);
    std::iota(all.begin(), all.end(), 0);
    std::sort(all.begin(), all.end(), byText);
    std::vector<int> maxBefore(n + 1, -1), minAfter(n + 1, std::numeric_limits<int>::max());
    for (size_t i = 0; i < n; ++i) {
        const int c = all[i];
        maxBefore[i + 1] = std::max(maxBefore[i], cells[size_t(c)].isNumber ? group[size_t(c)] : -1);
    }
    for (size_t i = n; i-- > 0;) {
        const int c = all[i];
        minAfter[i] = std::min(minAfter[i + 1], cells[size_t(c)].isNumber ? group[size_t(c)]
                                                                          : std::numeric_limits<int>::max());
    }
    // Places: a number of group g at 2g + 1, a text between groups at 2p; texts at one place by text.
    std::vector<qint64> place(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const int c = all[i];
        if (cells[size_t(c)].isNumber) {
            place[size_t(c)] = 2 * qint64(group[size_t(c)]) + 1;
            continue;
        }
        if (maxBefore[i] >= minAfter[i + 1])
            return std::nullopt;
        place[size_t(c)] = 2 * (qint64(maxBefore[i]) + 1);
    }
    auto less = [&](int a, int b) {
        if (place[size_t(a)] != place[size_t(b)])
            return place[size_t(a)] < place[size_t(b)];
        return !cells[size_t(a)].isNumber && byText(a, b);
    };
    auto equal = [&](int a, int b) {
        return place[size_t(a)] == place[size_t(b)] && (cells[size_t(a)].isNumber || sameText(a, b));
    };
    return denseRanks(std::move(all), n, less, equal);
}

std::vector<int> ExchangeOrderOfRanks(const std::vector<int> &ranks, bool ascending)
{
    const int m = int(ranks.size());
    std::vector<int> key(ranks);
    if (!ascending) {
        const int top = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end());
        for (int &k : key)
            k = top - k;
    }
    // Positions grouped by key, each group in range order.
    std::vector<int> byKey(static_cast<size_t>(m));
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](int a, int b) { return key[size_t(a)] < key[size_t(b)]; });

    std::vector<int> order;
    order.reserve(size_t(m));
    Fenwick earlier(m); // positions of the rows with a key before the current group's
    std::vector<int> positions, before;
    for (int g = 0; g < m;) {
        int end = g;
        while (end < m && key[size_t(byKey[size_t(end)])] == key[size_t(byKey[size_t(g)])])
            ++end;
        positions.assign(byKey.begin() + g, byKey.begin() + end);
        before.assign(positions.size() + 1, 0);
        for (size_t i = 1; i < positions.size(); ++i)
            before[i] = earlier.prefix(positions[i]) - earlier.prefix(positions[i - 1]);
        before[positions.size()] = g - earlier.prefix(positions.back());
        queueOrder(positions, before, order);
        for (int p : positions)
            earlier.add(p, 1);
        g = end;
    }
    return order;
}

std::vector<int> SortTableRows(const GridModel &grid, int column, int first, int last, bool ascending,
                               QStringView decimalPoint, const SortProgress &progress)
{
    const int m = std::max(last - first + 1, 0);
    std::vector<SortCell> cells;
    cells.reserve(size_t(m));
    for (int row = first; row <= last; ++row)
        cells.push_back(MakeSortCell(grid, row, column, decimalPoint));
    if (const std::optional<std::vector<int>> ranks = SortRanks(cells))
        return ExchangeOrderOfRanks(*ranks, ascending);
    return ExchangeSortOrder(
        m, [&](int a, int b) { return CompareSortCells(cells[size_t(a)], cells[size_t(b)]); }, ascending,
        progress);
}
