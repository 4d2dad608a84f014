// The walks over the row lists: packing the columns and counting the nonzeros.
//
// The row lists are linked through the node pool, and a pool filled from a column-ordered
// file is laid out by column, so following one list is one cache miss a node. Both walks
// follow several lists at once (the misses of one step overlap) and the packing follows
// each list once, tagging its nodes with their row; the order the columns need is then
// made by two stable counting passes over the tagged nodes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/record.h"

namespace oredit {

namespace {

// Lists followed at once: enough misses in flight to cover most of a memory access.
constexpr int kLanes = 16;

// Checked access to an array's elements through a pointer taken at the first access, as
// Array1::operator() checks and first allocates, without its per-access cost: an index
// within the taken elements costs one comparison, and the first access (nothing taken,
// size 0) and a bad index go the long way.
template <class T>
class RawElements {
  public:
    explicit RawElements(Array1<T>& a) : a_(a) {}
    T& operator()(int i) {
        if (static_cast<std::size_t>(i) - 1 >= size_) take(i);
        return p_[static_cast<std::size_t>(i) - 1];
    }

  private:
    void take(int i) {
        if (p_ == nullptr) {
            if (!a_.inRange(i)) raiseError(err::indexOutOfRange, loc::arrayIndex);
            std::vector<T>& v = a_.raw();
            p_ = v.data();
            size_ = v.size();
        }
        if (static_cast<std::size_t>(i) - 1 >= size_)
            raiseError(err::indexOutOfRange, loc::arrayIndex);
    }

    Array1<T>& a_;
    T* p_ = nullptr;
    std::size_t size_ = 0;
};

// The general way, for every store: one cursor per row across the columns 1..n (rows
// ascending within a column, each cursor left where its walk stopped), in one counting
// walk and one placing walk over each list. Its accesses, and so the arrays it first
// allocates and the place where it raises, are those of the packing's definition.
int packByRowWalks(HostRecord& rec) {
    ModelStore& s = rec.store;
    const int n = rec.numVars;
    const int m = rec.numCons;
    RawElements<int> colStart(s.colStart), rowHead(s.rowHead), rowCursor(s.rowCursor);
    RawElements<int> nodeCol(s.nodeCol), nodeNext(s.nodeNext);
    RawElements<float> nodeValue(s.nodeValue), packedValue(s.packedValue);
    RawElements<int> packedRow(s.packedRow);
    for (int j = 1; j <= n + 1; ++j)
        colStart(j) = 0;
    for (int i = 1; i <= m; ++i) {
        int k = rowHead(i);
        int last = 0;  // columns strictly increase; a column out of order stops the walk
        while (k != 0 && nodeCol(k) > last && nodeCol(k) <= n) {
            last = nodeCol(k);
            ++colStart(last + 1);
            k = nodeNext(k);
        }
        rowCursor(i) = k;
    }
    // colStart(j + 1) held the count of column j; make it the number before column j + 1.
    for (int j = 1; j <= n; ++j)
        colStart(j + 1) += colStart(j);
    int total = colStart(n + 1);
    // The placing walk uses colStart(j) as the fill position of column j.
    for (int i = 1; i <= m; ++i) {
        int stop = rowCursor(i);
        for (int k = rowHead(i); k != stop; k = nodeNext(k)) {
            int j = nodeCol(k);
            int at = ++colStart(j);
            packedValue(at) = nodeValue(k);
            packedRow(at) = i;
        }
    }
    // After placing, colStart(j) holds the end of column j, which is the start of j + 1.
    for (int j = n; j >= 1; --j)
        colStart(j + 1) = colStart(j);
    colStart(1) = 0;
    colStart(n + 1) = total;
    rec.packColumn = n + 1;
    return total;
}

// A walked node: its column and value, in the order of its row's walk.
struct Walked {
    int col;
    float value;
};

// The walked part of every row list, found without raising or writing the store: lane g
// walks the rows of the g-th of kLanes blocks of rows, one after the other, so its nodes
// come in row order, and the lanes one after the other hold every walked node in row
// order. A node two lists share is walked by each, as the row walks do. False when a walk
// would leave the node arrays or ends on a column it has passed; the general way then
// answers.
struct RowWalks {
    std::vector<Walked> lane[kLanes];
    std::vector<int> rowCount;  // walked nodes by row, from 1
    std::vector<int> colCount;  // walked nodes by column, from 1
    std::vector<int> cursor;    // where each row's walk stopped, from 1
};

bool walkRows(const ModelStore& s, int n, int m, RowWalks& w) {
    const int* head = s.rowHead.raw().data();
    const int* next = nullptr;
    const int* col = nullptr;
    const float* value = nullptr;
    std::size_t nodes = 0;
    if (s.nodeCol.allocated() && s.nodeNext.allocated() && s.nodeValue.allocated()) {
        next = s.nodeNext.raw().data();
        col = s.nodeCol.raw().data();
        value = s.nodeValue.raw().data();
        nodes =
            std::min({s.nodeCol.raw().size(), s.nodeNext.raw().size(), s.nodeValue.raw().size()});
    }
    w.rowCount.assign(static_cast<std::size_t>(m) + 1, 0);
    w.colCount.assign(static_cast<std::size_t>(n) + 1, 0);
    w.cursor.assign(static_cast<std::size_t>(m) + 1, 0);
    struct Lane {
        int row, end, k, last, count, index;
    };
    Lane lane[kLanes];
    int live = 0;
    for (int g = 0; g < kLanes; ++g) {
        const int first = static_cast<int>(static_cast<long long>(m) * g / kLanes) + 1;
        const int end = static_cast<int>(static_cast<long long>(m) * (g + 1) / kLanes) + 1;
        if (first >= end) continue;
        w.lane[g].reserve(nodes / kLanes + nodes / (4 * kLanes) + 16);
        lane[live++] = {first, end, head[first - 1], 0, 0, g};
    }
    int* colCount = w.colCount.data();
    while (live > 0) {
        for (int g = 0; g < live;) {
            Lane& l = lane[g];
            const int k = l.k;
            if (k != 0) {
                if (static_cast<std::size_t>(k) - 1 >= nodes) return false;
                const int c = col[k - 1];
                if (c > l.last && c <= n) {
                    w.lane[l.index].push_back({c, value[k - 1]});
                    ++colCount[c];
                    ++l.count;
                    l.last = c;
                    l.k = next[k - 1];
                    ++g;
                    continue;
                }
                // A walk stopped by a column it has passed may have come back to one of
                // its own nodes; the placing walk would then stop there, short of the
                // count. Only the general way tells.
                if (c >= 1 && c <= l.last) return false;
            }
            w.cursor[static_cast<std::size_t>(l.row)] = k;
            w.rowCount[static_cast<std::size_t>(l.row)] = l.count;
            if (++l.row < l.end) {
                l.k = head[l.row - 1];
                l.last = 0;
                l.count = 0;
                ++g;
            } else {
                l = lane[--live];
            }
        }
    }
    return true;
}

// The fast way, for a store whose walks stay within its arrays: the same arrays written
// with the same values, the same arrays first allocated. False, with nothing written, for
// any other store.
bool packByLanes(HostRecord& rec, int& total) {
    ModelStore& s = rec.store;
    const int n = rec.numVars;
    const int m = rec.numCons;
    if (n < 0 || m < 0) return false;
    if (s.colStart.size() < n + 1) return false;
    if (m > 0 && (s.rowHead.size() < m || s.rowCursor.size() < m)) return false;
    RowWalks w;
    if (m > 0 && !walkRows(s, n, m, w)) return false;
    long long walked = 0;
    for (int j = 1; j <= n && m > 0; ++j)
        walked += w.colCount[static_cast<std::size_t>(j)];
    if (walked > 0 && (walked > s.packedValue.size() || walked > s.packedRow.size())) return false;
    total = static_cast<int>(walked);

    int* colStart = s.colStart.raw().data();
    colStart[0] = 0;
    for (int j = 1; j <= n; ++j)
        colStart[j] = colStart[j - 1] + (m > 0 ? w.colCount[static_cast<std::size_t>(j)] : 0);
    rec.packColumn = n + 1;
    if (m == 0) return true;
    int* rowCursor = s.rowCursor.raw().data();
    for (int i = 1; i <= m; ++i)
        rowCursor[i - 1] = w.cursor[static_cast<std::size_t>(i)];
    if (total == 0) return true;

    // Stable by column: the walked nodes come in row order, so each column gets its rows
    // ascending (a row's columns strictly increase: a column meets a row at most once).
    float* packedValue = s.packedValue.raw().data();
    int* packedRow = s.packedRow.raw().data();
    std::vector<int>& place = w.colCount;  // becomes the fill position of each column
    for (int j = 1; j <= n; ++j)
        place[static_cast<std::size_t>(j)] = colStart[j - 1];
    int i = 1;
    for (const std::vector<Walked>& stream : w.lane) {
        const Walked* e = stream.data();
        const Walked* end = e + stream.size();
        while (e != end) {
            while (w.rowCount[static_cast<std::size_t>(i)] == 0)
                ++i;
            for (const Walked* rowEnd = e + w.rowCount[static_cast<std::size_t>(i)]; e != rowEnd;
                 ++e) {
                const int q = place[static_cast<std::size_t>(e->col)]++;
                packedValue[q] = e->value;
                packedRow[q] = i;
            }
            ++i;
        }
    }
    return true;
}

}  // namespace

int HostRecord::packColumns() {
    int total = 0;
    if (packByLanes(*this, total)) return total;
    return packByRowWalks(*this);
}

int HostRecord::countNonzeros() const {
    const int m = numCons;
    const ModelStore& s = store;
    if (m > 0 && s.rowHead.size() >= m && s.rowHead.allocated() && s.nodeNext.allocated() &&
        s.nodeValue.allocated()) {
        // The lists followed kLanes at a time: a count has no order, and an index outside
        // the arrays raises as the checked accessors do.
        const int* head = s.rowHead.raw().data();
        const int* next = s.nodeNext.raw().data();
        const float* value = s.nodeValue.raw().data();
        const std::size_t nodes = std::min(s.nodeNext.raw().size(), s.nodeValue.raw().size());
        int k[kLanes];
        int live = 0;
        int nextRow = 1;
        for (; live < kLanes && nextRow <= m; ++live, ++nextRow)
            k[live] = head[nextRow - 1];
        int count = 0;
        while (live > 0) {
            for (int g = 0; g < live;) {
                if (const int x = k[g]; x != 0) {
                    const std::size_t at = static_cast<std::size_t>(x) - 1;
                    if (at >= nodes) raiseError(err::indexOutOfRange, loc::arrayIndex);
                    count += value[at] != 0.0f ? 1 : 0;
                    k[g] = next[at];
                    ++g;
                } else if (nextRow <= m) {
                    k[g] = head[nextRow - 1];
                    ++nextRow;
                    ++g;
                } else {
                    k[g] = k[--live];
                }
            }
        }
        return count;
    }
    int count = 0;
    for (int i = 1; i <= m; ++i)
        for (int k = s.rowHead(i); k != 0; k = s.nodeNext(k))
            if (s.nodeValue(k) != 0.0f) ++count;
    return count;
}

}  // namespace oredit
