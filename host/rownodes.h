// The walk of one row's coefficient list: from rowHead(i) through nodeNext to 0, each step a
// node index for the store's nodeCol and nodeValue, which the caller reads and writes.
// Within a list the columns strictly increase, so a walk gives a row's coefficients in
// column order. The walk costs what the loop written out does: one load a step.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "host/record.h"

namespace oredit {

// A walk's place in a list linked through `next` (anything that maps a node to the one
// after it): the node it stands at, or the list's stop once it is over.
template <class Next>
class NodeIterator {
  public:
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    NodeIterator() = default;
    NodeIterator(Next* next, int k) : next_(next), k_(k) {}
    int operator*() const { return k_; }
    int node() const { return k_; }
    NodeIterator& operator++() {
        k_ = (*next_)(k_);
        return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const NodeIterator& o) const { return k_ == o.k_; }

  private:
    Next* next_ = nullptr;
    int k_ = 0;
};

// The nodes of a list linked through `next` (the store's nodeNext, or a caller's faster
// view of it), from `head` to `stop`.
template <class Next>
class ListNodes {
  public:
    using Iterator = NodeIterator<Next>;
    ListNodes(Next& next, int head, int stop = 0) : next_(&next), head_(head), stop_(stop) {}
    Iterator begin() const { return {next_, head_}; }
    Iterator end() const { return {next_, stop_}; }

  private:
    Next* next_;
    int head_;
    int stop_;
};

template <class Next>
ListNodes<Next> listNodes(Next& next, int head, int stop = 0) {
    return ListNodes<Next>(next, head, stop);
}

// The nodes of row i: `for (int k : rowNodes(store, i))`.
using RowNodes = ListNodes<const Array1<int>>;
inline RowNodes rowNodes(const ModelStore& s, int i) {
    return RowNodes(s.nodeNext, s.rowHead(i));
}

// The walk of a row list that may be damaged (a record from elsewhere, a store made by
// hand): it ends at a link outside the node arrays, or once it has taken as many nodes as
// the pool holds and would take another (it has met a node twice), and damaged() then says
// so. Every node it gives can be read in all three node arrays.
class CheckedRowNodes {
  public:
    using Iterator = NodeIterator<CheckedRowNodes>;
    CheckedRowNodes(const ModelStore& s, int i)
        : s_(&s),
          pool_(std::min({s.nodeValue.size(), s.nodeCol.size(), s.nodeNext.size()})),
          first_(checked(s.rowHead(i))) {}
    Iterator begin() { return {this, first_}; }
    Iterator end() { return {this, 0}; }
    // The walk ended on a link outside the arrays or on a list that runs round.
    bool damaged() const { return damaged_; }
    // The node after k, or 0 where the walk ends.
    int operator()(int k) { return checked(s_->nodeNext(k)); }

  private:
    int checked(int k) {
        if (k == 0) return 0;
        if (k < 1 || k > pool_ || ++steps_ > pool_) {
            damaged_ = true;
            return 0;
        }
        return k;
    }

    const ModelStore* s_;
    int pool_;
    int steps_ = 0;
    bool damaged_ = false;
    int first_;
};

// Visits the kept coefficients of rows 1..m in order, row by row and within a row by
// column: those nonzero in a column 1..n, as visit(row, column, value). The node arrays are
// read through pointers of the walk's own, as a visit's stores could otherwise stand for
// the vectors' fields; their accessors take what the pointers do not reach (an array
// without element memory, a link out of range).
template <class Visit>
void forEachKeptCoefficient(const ModelStore& st, int m, int n, Visit visit) {
    const int* const next = st.nodeNext.held().data();
    const int* const col = st.nodeCol.held().data();
    const float* const value = st.nodeValue.held().data();
    const std::size_t held =
        std::min({st.nodeNext.held().size(), st.nodeCol.held().size(), st.nodeValue.held().size()});
    for (int i = 1; i <= m; ++i)
        for (int k = st.rowHead(i); k != 0;) {
            const std::size_t at = static_cast<std::size_t>(k) - 1;
            float v;
            int c;
            if (at < held) {
                v = value[at];
                c = col[at];
                k = next[at];
            } else {
                v = st.nodeValue(k);
                c = st.nodeCol(k);
                k = st.nodeNext(k);
            }
            if (v != 0.0f && c >= 1 && c <= n) visit(i, c, v);
        }
}

}  // namespace oredit
