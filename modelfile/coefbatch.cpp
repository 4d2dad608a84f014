#include "modelfile/coefbatch.h"

#include <algorithm>
#include <cstdint>

namespace oredit {

namespace {

// The native writer gives the entries row by row in ascending columns: then each row's
// entries already stand together and in order, and need no sort.
template <class Entries, class Fill>
[[gnu::always_inline]] inline void fillInPlace(const Entries& entries, int m, Fill& fillRow) {
    for (auto first = entries.begin(); first != entries.end();) {
        auto last = first;
        while (last != entries.end() && last->row == first->row)
            ++last;
        if (first->row >= 1 && first->row <= m)
            fillRow(
                first->row, first, last, [](auto at) -> const auto& { return *at; });
        first = last;
    }
}

// The entries in any order: a counting sort by row, within a row the file order kept.
template <class Entries, class Fill>
[[gnu::always_inline]] inline void fillSorted(const Entries& entries, int m, Fill& fillRow) {
    std::vector<std::size_t> start(static_cast<std::size_t>(m) + 2, 0);
    for (const auto& e : entries)
        ++start[static_cast<std::size_t>(e.row) + 1];
    for (int i = 1; i <= m + 1; ++i)
        start[static_cast<std::size_t>(i)] += start[static_cast<std::size_t>(i) - 1];
    // Entry numbers, not copies: a third of the memory to touch.
    std::vector<std::uint32_t> byRow(entries.size());
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t at = 0; at < entries.size(); ++at)
        byRow[next[static_cast<std::size_t>(entries[at].row)]++] = static_cast<std::uint32_t>(at);
    auto byColumn = [&entries](std::uint32_t a, std::uint32_t b) {
        return entries[a].column < entries[b].column;
    };
    for (int i = 1; i <= m; ++i) {
        auto first =
            byRow.begin() + static_cast<std::ptrdiff_t>(start[static_cast<std::size_t>(i)]);
        auto last =
            byRow.begin() + static_cast<std::ptrdiff_t>(start[static_cast<std::size_t>(i) + 1]);
        // Stable, so that of the values given for one place the last one given stays last.
        if (!std::is_sorted(first, last, byColumn)) std::stable_sort(first, last, byColumn);
        fillRow(
            i, first, last, [&entries](auto at) -> const auto& { return entries[*at]; });
    }
}

}  // namespace

void CoefficientBatch::storeInto(HostRecord& rec) const {
    const int m = rec.numCons;
    std::vector<float>& nodeValue = rec.store.nodeValue.raw();
    std::vector<int>& nodeNext = rec.store.nodeNext.raw();
    std::vector<int>& nodeCol = rec.store.nodeCol.raw();
    std::vector<int>& rowHead = rec.store.rowHead.raw();
    // freeNode, the pool's size and the arrays' elements are kept here (stores into the node
    // arrays could alias the record's field) and taken again around setCoefficient, which
    // may grow the pool.
    int freeNode = rec.freeNode;
    std::size_t pool = 0, colCount = 0;
    float* values = nullptr;
    int* nexts = nullptr;
    int* cols = nullptr;
    int* heads = nullptr;
    int headCount = 0;
    auto measurePool = [&] {
        pool = std::min({nodeValue.size(), nodeNext.size(), nodeCol.size()});
        colCount = nodeCol.size();
        values = nodeValue.data();
        nexts = nodeNext.data();
        cols = nodeCol.data();
        heads = rowHead.data();
        headCount = static_cast<int>(rowHead.size());
    };
    measurePool();
    // Places the entries of row i, given in ascending columns (a place given again last
    // for its last value), from the highest column down.
    auto fillRow = [&](int i, auto first, auto last, auto entryAt) {
        // A row not in the store takes setCoefficient, which raises the index error.
        bool rowHeld = i >= 1 && i <= headCount;
        int placed = 0;
        // Once a node went to the head here, the head lies to the right of every column
        // still to come.
        bool headRight = false;
        for (auto at = last; at != first;) {
            const auto* it = &entryAt(--at);
            if (it->column == placed) continue;  // an earlier value for a place given again
            placed = it->column;
            if (it->value == 0.0f) continue;
            // setCoefficient inlined for its one case here: the row is empty or its head
            // lies to the right, so the node goes to the head. It takes node freeNode (the
            // free list's first, or the high-water mark) and moves freeNode on exactly as
            // setCoefficient does. A node beyond the pool or a head not to the right take
            // setCoefficient itself (growth, index errors).
            const std::size_t node = static_cast<std::size_t>(freeNode) - 1;  // 0 wraps
            if (!headRight && rowHeld) {
                const int head = heads[i - 1];
                headRight = head == 0 || (head >= 1 && static_cast<std::size_t>(head) <= colCount &&
                                          cols[head - 1] > it->column);
            }
            if (node >= pool || !headRight) {
                rec.freeNode = freeNode;
                rec.setCoefficient(i, it->column, it->value);
                freeNode = rec.freeNode;
                measurePool();
                rowHeld = i >= 1 && i <= headCount;
                headRight = false;
                continue;
            }
            const int following = nexts[node];
            values[node] = it->value;
            cols[node] = it->column;
            nexts[node] = heads[i - 1];
            heads[i - 1] = freeNode;
            freeNode = following != 0 ? following : freeNode + 1;
        }
    };
    if (inPlaceOrder_)
        fillInPlace(entries_, m, fillRow);
    else
        fillSorted(entries_, m, fillRow);
    rec.freeNode = freeNode;
}

}  // namespace oredit
