// The walks of a row's coefficient list: the plain walk over the store's own lists, a walk
// that ends at a stop node, and the checked walk over lists that may be damaged.
#include "host/rownodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace oredit {
namespace {

HostRecord sized(int n, int m) {
    HostRecord rec(EditorKind::Orvane);
    test::makeModel(rec, n, m);
    return rec;
}

std::vector<int> columnsOf(const ModelStore& s, int i) {
    std::vector<int> cols;
    for (int k : rowNodes(s, i))
        cols.push_back(s.nodeCol(k));
    return cols;
}

TEST(RowNodes, GiveEachRowInColumnOrder) {
    HostRecord rec = sized(10, 3);
    for (int j : {5, 2, 9})
        rec.setCoefficient(1, j, static_cast<float>(j));
    rec.setCoefficient(3, 7, 1.5f);
    rec.setCoefficient(1, 5, 0.0f);  // unlinked, on the free list
    EXPECT_EQ(columnsOf(rec.store, 1), (std::vector<int>{2, 9}));
    EXPECT_TRUE(columnsOf(rec.store, 2).empty());
    EXPECT_EQ(columnsOf(rec.store, 3), (std::vector<int>{7}));
    // The walk's nodes are the store's: written through them, the row changes.
    for (int k : rowNodes(rec.store, 1))
        rec.store.nodeValue(k) = -rec.store.nodeValue(k);
    EXPECT_EQ(rec.getCoefficient(1, 2), -2.0);
    EXPECT_EQ(rec.getCoefficient(1, 9), -9.0);
}

TEST(RowNodes, AWalkToAStopEndsBeforeIt) {
    HostRecord rec = sized(10, 1);
    for (int j : {1, 3, 6, 8})
        rec.setCoefficient(1, j, 1.0f);
    auto walk = rowNodes(rec.store, 1).begin();
    while (walk.node() != 0 && rec.store.nodeCol(*walk) < 6)
        ++walk;
    const int stop = walk.node();
    ASSERT_EQ(rec.store.nodeCol(stop), 6);
    std::vector<int> before;
    for (int k : listNodes(rec.store.nodeNext, rec.store.rowHead(1), stop))
        before.push_back(rec.store.nodeCol(k));
    EXPECT_EQ(before, (std::vector<int>{1, 3}));
    for (int k = 0; k < 2; ++k)
        ++walk;
    EXPECT_EQ(walk.node(), 0) << "past the last node the walk stands at the end";
}

// A store of one row over a pool of `links.size()` nodes, node k linking to links[k - 1].
ModelStore handMade(int head, const std::vector<int>& links) {
    ModelStore s;
    const int pool = static_cast<int>(links.size());
    s.rowHead = Array1<int>(1);
    s.nodeNext = Array1<int>(pool);
    s.nodeCol = Array1<int>(pool);
    s.nodeValue = Array1<float>(pool);
    s.rowHead(1) = head;
    for (int k = 1; k <= pool; ++k) {
        s.nodeNext(k) = links[static_cast<std::size_t>(k) - 1];
        s.nodeCol(k) = k;
    }
    return s;
}

TEST(CheckedRowNodes, EndAtTheDamageAndSaySo) {
    // The head and node k's link to the next; the nodes the walk gives before it ends.
    struct Case {
        int head;
        std::vector<int> links, nodes;
        bool damaged;
        const char* what;
    };
    const Case cases[] = {
        {2, {0, 3, 1}, {2, 3, 1}, false, "whole list"},
        {1, {2, 3, 4, 0}, {1, 2, 3, 4}, false, "every node of the pool in one list"},
        {0, {0, 0}, {}, false, "empty row"},
        {4, {0, 0, 0}, {}, true, "head past the pool"},
        {-1, {0, 0}, {}, true, "negative head"},
        {1, {2, 7, 0}, {1, 2}, true, "link past the pool"},
        {1, {-3, 0}, {1}, true, "negative link"},
        {1, {2, 3, 1}, {1, 2, 3}, true, "list that runs round"},
        {2, {0, 2}, {2, 2}, true, "node that links to itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ModelStore s = handMade(c.head, c.links);
        CheckedRowNodes walk(s, 1);
        std::vector<int> given;
        for (int k : walk)
            given.push_back(k);
        EXPECT_EQ(given, c.nodes);
        EXPECT_EQ(walk.damaged(), c.damaged);
    }
}

// A pool whose node arrays differ in length is walked within the shortest of them.
TEST(CheckedRowNodes, EveryNodeGivenIsInAllThreeArrays) {
    ModelStore s = handMade(1, {2, 3, 0});
    s.nodeCol = Array1<int>(2);
    CheckedRowNodes walk(s, 1);
    std::vector<int> given;
    for (int k : walk)
        given.push_back(s.nodeCol(k));
    EXPECT_EQ(given.size(), 2u);
    EXPECT_TRUE(walk.damaged());
}

}  // namespace
}  // namespace oredit
