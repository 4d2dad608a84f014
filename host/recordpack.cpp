// The walks over the row lists: packing the columns and counting the nonzeros.
//
// The row lists are linked through the node pool, and a pool filled from a column-ordered
// file is laid out by column, so following one list is one cache miss a node. Where every
// link goes to a higher index (a pool filled by column, as the MPS reader fills it) the
// walks are made in one pass over the pool in index order instead; the packing then puts
// the walked nodes in row order and places them by a stable counting pass by column. The
// row walks of the packing's definition stay as the general way for other stores: the
// native reader's pool holds each row's nodes side by side (filled from the highest column
// down, its links go to lower nodes), where the walks already go through memory in order,
// and one pass downwards measured no faster; stores edited since they were read go there
// too.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/record.h"
#include "host/rownodes.h"

namespace oredit {

namespace {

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
        auto walk = listNodes(nodeNext, rowHead(i)).begin();
        int last = 0;  // columns strictly increase; a column out of order stops the walk
        for (; walk.node() != 0 && nodeCol(*walk) > last && nodeCol(*walk) <= n; ++walk) {
            last = nodeCol(*walk);
            ++colStart(last + 1);
        }
        rowCursor(i) = walk.node();
    }
    // colStart(j + 1) held the count of column j; make it the number before column j + 1.
    for (int j = 1; j <= n; ++j)
        colStart(j + 1) += colStart(j);
    int total = colStart(n + 1);
    // The placing walk uses colStart(j) as the fill position of column j.
    for (int i = 1; i <= m; ++i) {
        const int stop = rowCursor(i);
        for (int k : listNodes(nodeNext, rowHead(i), stop)) {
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

// A walked node by its index (node indexes are 16-bit), in the order of its row's walk.
using Walked = std::uint16_t;

// The walked part of every row list, found without raising or writing the store: the
// walked nodes in row order (each row's in its walk's order), the counts by row and by
// column and where each walk stopped.
struct RowWalks {
    std::unique_ptr<Walked[]> nodes;
    std::size_t used = 0;
    std::vector<int> rowCount;  // walked nodes by row, from 1
    std::vector<int> colCount;  // walked nodes by column, from 1
    std::vector<int> cursor;    // where each row's walk stopped, from 1
};

// The same walks in one pass over the pool in index order, for a pool where every walk
// goes to higher node indexes (filled by column): a head tags its node with
// its row, and each tagged node hands its row on to the node after it when the walk goes
// on there. A walk that goes back to a lower index, meets a node already tagged or ends
// on a column it has passed leaves it to the row walks (false).
bool walkForward(const ModelStore& s, int n, int m, RowWalks& w) {
    if (m > UINT16_MAX || !s.nodeCol.allocated() || !s.nodeNext.allocated() ||
        !s.nodeValue.allocated())
        return false;
    const int* head = s.rowHead.raw().data();
    const int* next = s.nodeNext.raw().data();
    const int* col = s.nodeCol.raw().data();
    const std::size_t nodes = std::min({s.nodeCol.raw().size(), s.nodeNext.raw().size(),
                                        s.nodeValue.raw().size(), std::size_t{UINT16_MAX}});
    w.rowCount.assign(static_cast<std::size_t>(m) + 1, 0);
    w.colCount.assign(static_cast<std::size_t>(n) + 1, 0);
    w.cursor.assign(static_cast<std::size_t>(m) + 1, 0);
    std::vector<std::uint16_t> rowOf(nodes + 1, 0);
    int* rowCount = w.rowCount.data();
    int* colCount = w.colCount.data();
    int* cursor = w.cursor.data();
    int total = 0;
    for (int i = 1; i <= m; ++i) {
        const int h = head[i - 1];
        if (h == 0) continue;
        if (static_cast<std::size_t>(h) - 1 >= nodes) return false;
        const int c = col[h - 1];
        if (c >= 1 && c <= n) {
            if (rowOf[static_cast<std::size_t>(h)] != 0) return false;
            rowOf[static_cast<std::size_t>(h)] = static_cast<std::uint16_t>(i);
            ++colCount[c];
            ++rowCount[i];
            ++total;
        } else {
            cursor[i] = h;
        }
    }
    int lastTagged = 0;
    for (int k = 1; k <= static_cast<int>(nodes); ++k) {
        const int r = rowOf[static_cast<std::size_t>(k)];
        if (r == 0) continue;
        lastTagged = k;
        const int q = next[k - 1];
        if (q == 0) continue;
        if (static_cast<std::size_t>(q) - 1 >= nodes) return false;
        const int c = col[q - 1];
        const int last = col[k - 1];
        if (c > last && c <= n) {
            if (q <= k || rowOf[static_cast<std::size_t>(q)] != 0) return false;
            rowOf[static_cast<std::size_t>(q)] = static_cast<std::uint16_t>(r);
            ++colCount[c];
            ++rowCount[r];
            ++total;
        } else {
            if (c >= 1 && c <= last) return false;
            cursor[r] = q;
        }
    }
    // The tagged nodes in row order: a stable pass by row over the index order, which is
    // each walk's order.
    std::vector<int> fill(static_cast<std::size_t>(m) + 1);
    for (int i = 1, at = 0; i <= m; ++i) {
        fill[static_cast<std::size_t>(i)] = at;
        at += rowCount[i];
    }
    w.nodes.reset(new Walked[static_cast<std::size_t>(total) + 1]);
    w.used = static_cast<std::size_t>(total);
    Walked* out = w.nodes.get();
    for (int k = 1; k <= lastTagged; ++k)
        if (const int r = rowOf[static_cast<std::size_t>(k)]; r != 0)
            out[fill[static_cast<std::size_t>(r)]++] = static_cast<Walked>(k);
    return true;
}

// The fast way, for a store whose walks go to higher node indexes and stay within its
// arrays (walked in index order, then placed by column): the same arrays written with the
// same values, the same arrays first allocated. False, with nothing written, for any
// other store.
bool packInRowOrder(HostRecord& rec, int& total) {
    ModelStore& s = rec.store;
    const int n = rec.numVars;
    const int m = rec.numCons;
    if (n < 0 || m < 0) return false;
    if (s.colStart.size() < n + 1) return false;
    if (m > 0 && (s.rowHead.size() < m || s.rowCursor.size() < m)) return false;
    RowWalks w;
    if (m > 0 && !walkForward(s, n, m, w)) return false;
    // Every walked node counts once in its column (1..n).
    const long long walked = m > 0 ? static_cast<long long>(w.used) : 0;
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
    const int* col = s.nodeCol.raw().data();
    const float* value = s.nodeValue.raw().data();
    float* packedValue = s.packedValue.raw().data();
    int* packedRow = s.packedRow.raw().data();
    std::vector<int>& place = w.colCount;  // becomes the fill position of each column
    for (int j = 1; j <= n; ++j)
        place[static_cast<std::size_t>(j)] = colStart[j - 1];
    int i = 1;
    const Walked* e = w.nodes.get();
    const Walked* end = e + w.used;
    while (e != end) {
        while (w.rowCount[static_cast<std::size_t>(i)] == 0)
            ++i;
        for (const Walked* rowEnd = e + w.rowCount[static_cast<std::size_t>(i)]; e != rowEnd; ++e) {
            const int q = place[static_cast<std::size_t>(col[*e - 1])]++;
            packedValue[q] = value[*e - 1];
            packedRow[q] = i;
        }
        ++i;
    }
    return true;
}

// The count in one pass over the pool in index order, for lists that go to higher node
// indexes: each node carries how many walks reach it (its heads and the walks that reach
// the nodes before it), so a node two lists share counts for each, as in the walks.
// False, with the list walks to answer, for a head or next outside the arrays (they
// raise there) or a link back to a lower index (a list may never end).
bool countForward(const int* head, const int* next, const float* value, int m, std::size_t nodes,
                  int& count) {
    // A walk reaches a node at most once (links only go up), so no node has more visits
    // than there are rows.
    if (m > UINT16_MAX) return false;
    std::vector<std::uint16_t> visits(nodes + 1, 0);
    for (int i = 1; i <= m; ++i) {
        const int h = head[i - 1];
        if (h == 0) continue;
        if (static_cast<std::size_t>(h) - 1 >= nodes) return false;
        ++visits[static_cast<std::size_t>(h)];
    }
    long long total = 0;
    for (std::size_t k = 1; k <= nodes; ++k) {
        const int v = visits[k];
        if (v == 0) continue;
        if (value[k - 1] != 0.0f) total += v;
        const int q = next[k - 1];
        if (q == 0) continue;
        if (static_cast<std::size_t>(q) - 1 >= nodes || static_cast<std::size_t>(q) <= k)
            return false;
        visits[static_cast<std::size_t>(q)] = static_cast<std::uint16_t>(visits[q] + v);
    }
    if (total > INT_MAX) return false;
    count = static_cast<int>(total);
    return true;
}

}  // namespace

int HostRecord::packColumns() {
    int total = 0;
    if (packInRowOrder(*this, total)) return total;
    return packByRowWalks(*this);
}

int HostRecord::countNonzeros() const {
    const int m = numCons;
    const ModelStore& s = store;
    if (m > 0 && s.rowHead.size() >= m && s.rowHead.allocated() && s.nodeNext.allocated() &&
        s.nodeValue.allocated()) {
        // Lists that go to higher node indexes are counted in one pass over the pool;
        // any other store is walked list by list below.
        const int* head = s.rowHead.raw().data();
        const int* next = s.nodeNext.raw().data();
        const float* value = s.nodeValue.raw().data();
        const std::size_t nodes = std::min(s.nodeNext.raw().size(), s.nodeValue.raw().size());
        if (int count = 0; countForward(head, next, value, m, nodes, count)) return count;
    }
    int count = 0;
    for (int i = 1; i <= m; ++i)
        for (int k : rowNodes(s, i))
            if (s.nodeValue(k) != 0.0f) ++count;
    return count;
}

}  // namespace oredit
