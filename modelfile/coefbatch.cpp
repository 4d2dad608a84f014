#include "modelfile/coefbatch.h"

#include <algorithm>

namespace oredit {

void CoefficientBatch::storeInto(HostRecord& rec) const {
    const int m = rec.numCons;
    // Counting sort by row; within a row the file order stays.
    std::vector<std::size_t> start(static_cast<std::size_t>(m) + 2, 0);
    for (const Entry& e : entries_)
        ++start[static_cast<std::size_t>(e.row) + 1];
    for (int i = 1; i <= m + 1; ++i)
        start[static_cast<std::size_t>(i)] += start[static_cast<std::size_t>(i) - 1];
    std::vector<Entry> byRow(entries_.size());
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (const Entry& e : entries_)
        byRow[next[static_cast<std::size_t>(e.row)]++] = e;

    auto byColumn = [](const Entry& a, const Entry& b) { return a.column < b.column; };
    for (int i = 1; i <= m; ++i) {
        auto first =
            byRow.begin() + static_cast<std::ptrdiff_t>(start[static_cast<std::size_t>(i)]);
        auto last =
            byRow.begin() + static_cast<std::ptrdiff_t>(start[static_cast<std::size_t>(i) + 1]);
        // Stable, so that of the values given for one place the last one given stays last.
        if (!std::is_sorted(first, last, byColumn)) std::stable_sort(first, last, byColumn);
        int placed = 0;
        for (auto it = last; it != first;) {
            --it;
            if (it->column == placed) continue;  // an earlier value for a place given again
            placed = it->column;
            if (it->value != 0.0f) rec.setCoefficient(i, it->column, it->value);
        }
    }
}

}  // namespace oredit
