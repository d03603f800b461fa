#include "core/tables/SortOrder.h"

#include "core/tables/GridModel.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

std::u16string_view units(const QString &s)
{
    return {reinterpret_cast<const char16_t *>(s.constData()), size_t(s.size())};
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

// Sorts indices by their texts, by UTF-16 code units, a proper beginning being the smaller. Texts
// are compared three code units at a time, packed into an integer with the end of a text below every
// unit, and only the texts that tie go on to the next three: keys such as dates and times share long
// beginnings, and this way no comparison walks them again.
void sortByText(std::vector<int> &indices, const std::vector<std::u16string_view> &text)
{
    struct Item
    {
        quint64 digit;
        int index;
    };
    std::vector<Item> items(indices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        items[i].index = indices[i];
    struct Range
    {
        size_t begin, end, depth;
    };
    std::vector<Range> pending{{0, items.size(), 0}};
    while (!pending.empty()) {
        const Range r = pending.back();
        pending.pop_back();
        for (size_t i = r.begin; i < r.end; ++i) {
            const std::u16string_view t = text[size_t(items[i].index)];
            quint64 digit = 0;
            for (size_t k = 0; k < 3; ++k)
                digit = (digit << 17) | (r.depth + k < t.size() ? quint64(t[r.depth + k]) + 1 : 0);
            items[i].digit = digit;
        }
        std::sort(items.begin() + qsizetype(r.begin), items.begin() + qsizetype(r.end),
                  [](const Item &a, const Item &b) { return a.digit < b.digit; });
        for (size_t i = r.begin; i < r.end;) {
            size_t j = i + 1;
            while (j < r.end && items[j].digit == items[i].digit)
                ++j;
            // Texts that ended here are equal; only longer ones can still differ.
            if (j - i > 1 && (items[i].digit & 0x1FFFF) != 0)
                pending.push_back({i, j, r.depth + 3});
            i = j;
        }
    }
    for (size_t i = 0; i < items.size(); ++i)
        indices[i] = items[i].index;
}

// Dense ranks of sorted indices, equal neighbours sharing a rank.
template<typename Equal>
std::vector<int> ranksOfSorted(const std::vector<int> &indices, size_t n, Equal equal)
{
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
    if (c == 1) {
        out.push_back(positions.front());
        return;
    }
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

std::vector<int> exchangeSortOrder(int m, const CompareAt &compare, bool ascending,
                                   const SortProgress &progress)
{
    std::vector<int> at(size_t(std::max(m, 0)));
    std::iota(at.begin(), at.end(), 0);
    const KeyOrder outOfOrder = ascending ? KeyOrder::After : KeyOrder::Before;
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

std::optional<std::vector<int>> sortRanks(const std::vector<SortCell> &cells)
{
    const size_t n = cells.size();
    std::vector<int> numbers, texts;
    for (size_t i = 0; i < n; ++i)
        (cells[i].isNumber ? numbers : texts).push_back(int(i));
    std::vector<std::u16string_view> text(n);
    for (size_t i = 0; i < n; ++i)
        text[i] = units(cells[i].text);
    auto byText = [&](int a, int b) { return text[size_t(a)] < text[size_t(b)]; };
    auto sameText = [&](int a, int b) { return text[size_t(a)] == text[size_t(b)]; };
    auto byNumber = [&](int a, int b) { return cells[size_t(a)].number < cells[size_t(b)].number; };
    auto sameNumber = [&](int a, int b) { return cells[size_t(a)].number == cells[size_t(b)].number; };
    std::sort(numbers.begin(), numbers.end(), byNumber);
    if (texts.empty())
        return ranksOfSorted(numbers, n, sameNumber);
    if (numbers.empty()) {
        sortByText(texts, text);
        return ranksOfSorted(texts, n, sameText);
    }

    // Numbers and texts mixed: numbers compare as numbers among themselves and as texts with the
    // rest. That is an order only when the numbers textually before any text are all numerically
    // before the numbers textually after it; then each text sits between two groups of numbers.
    const std::vector<int> group = ranksOfSorted(numbers, n, sameNumber);
    std::vector<int> all(n);
    std::iota(all.begin(), all.end(), 0);
    sortByText(all, text);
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
    std::sort(all.begin(), all.end(), less);
    return ranksOfSorted(all, n, equal);
}

std::vector<int> exchangeOrderOfRanks(const std::vector<int> &ranks, bool ascending)
{
    const int m = int(ranks.size());
    std::vector<int> key(ranks);
    if (!ascending) {
        const int top = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end());
        for (int &k : key)
            k = top - k;
    }
    // Positions grouped by key, each group in range order: ranks are dense, so they are counted.
    std::vector<int> start(key.empty() ? 1 : size_t(*std::max_element(key.begin(), key.end())) + 2, 0);
    for (int k : key)
        ++start[size_t(k) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<int> byKey(static_cast<size_t>(m));
    for (int p = 0; p < m; ++p)
        byKey[size_t(start[size_t(key[size_t(p)])]++)] = p;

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

std::vector<int> sortTableRows(const GridModel &grid, int column, int first, int last, bool ascending,
                               QStringView decimalPoint, const SortProgress &progress)
{
    const int m = std::max(last - first + 1, 0);
    std::vector<SortCell> cells;
    cells.reserve(size_t(m));
    for (int row = first; row <= last; ++row)
        cells.push_back(makeSortCell(grid, row, column, decimalPoint));
    if (const std::optional<std::vector<int>> ranks = sortRanks(cells))
        return exchangeOrderOfRanks(*ranks, ascending);
    return exchangeSortOrder(
        m, [&](int a, int b) { return compareSortCells(cells[size_t(a)], cells[size_t(b)]); }, ascending,
        progress);
}
