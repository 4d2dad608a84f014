// The record file: round trips in every layout, refusal of bad files (which stay as they
// were), the atomic save and the JSON dump.
#include "host/recordfile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <utility>

#include "files/recordsave.h"
#include "host/recordlayout.h"

// The largest single allocation while `trackAllocations` is set, so a test can tell that a
// file was refused before its claimed sizes were allocated.
namespace {
// The replaced operator new below reads this flag on each allocation, so a test sets it just
// before the calls it measures and clears it before its expectations run, as those allocate too.
bool trackAllocations = false;
// Only ever raised by operator new, so a test must put it back to 0 before measuring, or the peak
// of an earlier test would be carried over.
std::size_t largestAllocation = 0;
}  // namespace

// The replacements below pair with each other (malloc and free throughout); GCC cannot see
// that through the inlined calls and would warn about a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (trackAllocations && n > largestAllocation) largestAllocation = n;
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a usable pointer even for zero bytes; one byte is asked for instead.
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
// Memory handed out by the operator new above comes from malloc, so it has to go back through free
// and not through the library's own delete.
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form is what compilers may call when they know the object's size; it needs the same
// replacement, or such deletes would bypass the pairing with malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace oredit {
namespace {

namespace fs = std::filesystem;

// Builds a sized record with nearly every field set to a distinct non-default value, so a field
// that is lost, shifted or swapped on the way through the file shows up. Most tests here start
// from it, and the exact numbers in the JSON tests are derived from it.
HostRecord sample(EditorKind kind, int modelKind = 1) {
    HostRecord rec(kind);
    const Variant& v = rec.variant();
    rec.modelKind = modelKind;
    rec.printerType = 3;
    rec.monoDisplay = 1;
    rec.normalColour = 7;
    rec.fieldColour = 7;
    rec.titleColour = 15;
    rec.EntryMode = 7;
    rec.hostStatus = -4;
    rec.modelPresent = 1;
    HostRecord::HostOnlyFields& host = rec.hostOnly;
    // Each byte gets its own value, so a block written one place off or in the wrong order does
    // not compare equal.
    for (std::size_t k = 0; k < host.afterModelPresent.size(); ++k)
        host.afterModelPresent[k] = 0xA0 + k;
    // The counts must be set before sizeModelStore below, because the arrays are sized from them,
    // with five spare places: 2000 variables give 2005 places.
    rec.numVars = 4;
    rec.numCons = 3;
    // only the fields the layout carries, so that the record read back equals this one
    if (v.hasGoals())
        rec.numGoals = 2;
    else
        rec.objSense = -1;
    rec.editingState = EditingState::Editing;
    if (!v.hasAuxRows) host.afterEditingState = -12345;
    for (std::size_t k = 0; k < host.afterPackColumn.size(); ++k)
        host.afterPackColumn[k] = 17 + k;
    for (std::size_t k = 0; k < host.afterFreeNode.size(); ++k)
        host.afterFreeNode[k] = 0xF0 - k;
    host.afterHostTexts = {1, 0, 255, 2};
    rec.problemName = "Plant \"A\" \xF3 5";
    rec.hostTexts[17] = "Press any key \x01\\ to go on";
    // The last value is a negative zero, which compares equal to 0 as a float; expectSameRecord
    // compares the bits for that reason.
    rec.headerValues = {1, 4, 3, 12.5f, 0, 1, -0.0f};
    rec.sizeModelStore(0);
    for (int j = 1; j <= 4; ++j) {
        rec.store.varName(j) = "X" + std::to_string(j);
        rec.store.varLower(j) = -static_cast<float>(j);
        if (v.hasGoals())
            rec.store.goalCoef(2, j) = 0.5f * j;
        else
            rec.store.objCoef(j) = 1.25f * j;
        if (v.hasVarKinds) rec.store.varKind(j) = j % 3;
        // Fills the anti-diagonal: (1,4)=1, (2,3)=2, (3,2)=3, (4,1)=4. The matrix is not
        // symmetric, so reading it back with rows and columns exchanged would be noticed.
        if (v.hasQuadratic()) rec.store.quadCoef(j, 5 - j) = static_cast<float>(j);
    }
    if (v.hasGoals()) rec.store.goalSense(2) = -1;
    rec.store.varUpper(2) = 40;
    for (int i = 1; i <= 3; ++i) {
        // Gives right sides of -5, 5 and 15. The negative one in row 1 is what makes normaliseRows
        // change that row's signs further down.
        rec.store.conRhs(i) = 10.0f * i - 15.0f;
        rec.store.conType(i) = i == 3 ? 2 : (i == 1 ? 1 : -1);
        // Fills only cells where i + j is even, so the rows stay sparse: row 1 has columns 1 and
        // 3, row 2 has 2 and 4, row 3 has 1 and 3. The value tells the cell, as 24 is row 2,
        // column 4.
        for (int j = 1; j <= 4; ++j)
            if ((i + j) % 2 == 0) rec.setCoefficient(i, j, static_cast<float>(i * 10 + j));
    }
    rec.setCoefficient(1, 3, 0.0f);  // leaves a freed node on the free list
    // Normalising and packing come after the last coefficient is set, so they work on the final
    // rows; both depend on the layout.
    if (v.normalisesRows) rec.normaliseRows();
    if (v.hasPacking) rec.packColumns();
    rec.store.varName(4 + 3) = "ROW3";  // a constraint name kept after the variables
    // host arrays given by the host module: a small one and the largest two-index one
    HostArray& first = rec.hostArrays.front();
    first.data.assign(first.elementCount() * first.elementSize(), 0);
    // One nonzero byte is enough to make the array count as not all zero, so its elements have to
    // be stored in the file.
    first.data[3] = 0x40;
    for (HostArray& h : rec.hostArrays)
        if (h.twoIndex && h.type == ElemType::Double) {
            h.data.assign(h.elementCount() * h.elementSize(), 0);
            // The nonzero byte is the very last one, so a writer or reader that stops short of the
            // end of the array loses it.
            h.data.back() = 0x3F;
        }
    rec.trailingHostBytes = {9, 8, 7, 0, 6};
    return rec;
}

// Where two dumps first differ, to show what a failed comparison is about.
std::string firstDifference(const HostRecord& a, const HostRecord& b) {
    std::string x = recordToJson(a), y = recordToJson(b);
    std::size_t k = 0;
    while (k < x.size() && k < y.size() && x[k] == y[k])
        ++k;
    // k is unsigned, so subtracting 60 from a small k would wrap round. The start is at most k,
    // which is within both strings, so substr cannot throw.
    std::size_t from = k > 60 ? k - 60 : 0;
    return "dumps differ at " + std::to_string(k) + ":\n  " + x.substr(from, 120) + "\n  " +
           y.substr(from, 120);
}

// Every field, array, host array and sizing choice (the record's operator==); the header
// values also bit for bit, so that -0 stays -0.
void expectSameRecord(const HostRecord& a, const HostRecord& b) {
    EXPECT_TRUE(a == b) << firstDifference(a, b);
    EXPECT_EQ(a.kind(), b.kind());
    // memcmp tells 0 from -0, which the float comparison inside operator== cannot do.
    EXPECT_EQ(0, std::memcmp(a.headerValues.data(), b.headerValues.data(), 7 * sizeof(float)));
    EXPECT_EQ(a.nodeCapacity(), b.nodeCapacity());
    EXPECT_EQ(a.shape().integerLinear, b.shape().integerLinear);
    EXPECT_EQ(a.shape().fewVars, b.shape().fewVars);
}

const EditorKind kKinds[] = {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal};

// Gives each test its own new folder under /tmp and removes it with its contents afterwards, so
// tests can count directory entries without seeing one another's files.
class TempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        // A char array and not a pointer to a literal, because mkdtemp overwrites the six X
        // characters in place with the name it chose.
        char tmpl[] = "/tmp/oredit-record-XXXXXX";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // empty folder path.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // istreambuf_iterator copies raw bytes; istream_iterator would drop those that look like
        // white space.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void put(const fs::path& p, const std::string& bytes) {
        // Opening truncates an existing file, and the stream closes at the end of the function, so
        // the bytes are in the file before the caller reads it or its time stamp.
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    fs::path dir;
};

// Saves, loads and saves again. The comparison finds fields that differ after loading, and the
// second set of bytes must equal the first, so loading and saving once more changes nothing in the
// file.
TEST(RecordFile, RoundTripsEveryFieldInEveryLayout) {
    for (EditorKind kind : kKinds) {
        for (int modelKind : {1, 2}) {
            SCOPED_TRACE(std::string(variantFor(kind).programName) + " kind " +
                         std::to_string(modelKind));
            HostRecord rec = sample(kind, modelKind);
            std::string bytes = recordToBytes(rec);
            HostRecord back = loadRecordFromBytes(bytes);
            expectSameRecord(rec, back);
            EXPECT_EQ(recordToBytes(back), bytes);
            // the loaded record keeps working the way the saved one would
            back.setCoefficient(3, 4, 99.0f);
            // The same edit is made on both records. Cell (3,4) is empty in the sample, so the
            // edit takes a node from the free list; equal freeNode values afterwards show that the
            // list was restored in the same order.
            rec.setCoefficient(3, 4, 99.0f);
            EXPECT_EQ(back.freeNode, rec.freeNode);
            EXPECT_TRUE(back.addVariableSlot());
            EXPECT_EQ(back.getCoefficient(3, 4), 99.0);
        }
    }
}

// Each simple field on its own: a change shows in the bytes and comes back from them, so
// no field is left out of the writer or the reader (nor of the record's comparison).
TEST(RecordFile, EverySimpleFieldTravelsOnItsOwn) {
    // One field and one change to it. The members are plain function pointers, which works because
    // none of the lambdas in the table captures anything.
    struct Case {
        const char* field;
        // Tells whether a layout carries the field. Changing one it does not carry could not
        // survive the round trip, so such cases are passed over.
        bool (*applies)(const Variant&);
        void (*change)(HostRecord&);
    };
    auto all = [](const Variant&) { return true; };
    // Each change must differ from what sample() sets, or the first assertion in the loop fails.
    // Some use the ends of the signed 16-bit range, 32767 and -32768, to catch a field stored too
    // narrow or without its sign.
    const Case cases[] = {
        {"modelKind", all, [](HostRecord& r) { r.modelKind = 2; }},
        {"printerType", all, [](HostRecord& r) { r.printerType = -7; }},
        {"monoDisplay", all, [](HostRecord& r) { r.monoDisplay = 0; }},
        {"normalColour", all, [](HostRecord& r) { r.normalColour = 12; }},
        {"fieldColour", all, [](HostRecord& r) { r.fieldColour = 13; }},
        {"titleColour", all, [](HostRecord& r) { r.titleColour = 1; }},
        {"EntryMode", all, [](HostRecord& r) { r.EntryMode = 3; }},
        {"hostStatus", all, [](HostRecord& r) { r.hostStatus = 32767; }},
        {"modelPresent", all, [](HostRecord& r) { r.modelPresent = 0; }},
        {"host bytes after modelPresent", [](const Variant& v) { return v.hostBytes10 > 0; },
         [](HostRecord& r) { r.hostOnly.afterModelPresent.back() = 0x5A; }},
        {"numVars", all, [](HostRecord& r) { r.numVars = 3; }},
        {"numCons", all, [](HostRecord& r) { r.numCons = 2; }},
        {"objSense", [](const Variant& v) { return !v.hasGoals(); },
         [](HostRecord& r) { r.objSense = 1; }},
        {"numGoals", [](const Variant& v) { return v.hasGoals(); },
         [](HostRecord& r) { r.numGoals = 1; }},
        {"editingState", all, [](HostRecord& r) { r.editingState = EditingState::Output; }},
        {"host field after editingState", [](const Variant& v) { return !v.hasAuxRows; },
         [](HostRecord& r) { r.hostOnly.afterEditingState = -32768; }},
        {"packColumn", all, [](HostRecord& r) { r.packColumn = 9; }},
        {"host bytes after packColumn", all,
         [](HostRecord& r) { r.hostOnly.afterPackColumn.front() = 0xEE; }},
        {"freeNode", all, [](HostRecord& r) { r.freeNode = r.store.nodeValue.size() + 1; }},
        {"host bytes after freeNode", all,
         [](HostRecord& r) { r.hostOnly.afterFreeNode.back() = 0x11; }},
        {"problemName", all, [](HostRecord& r) { r.problemName = ""; }},
        {"hostTexts", all, [](HostRecord& r) { r.hostTexts.back() = "last entry"; }},
        {"host bytes after hostTexts", all,
         [](HostRecord& r) { r.hostOnly.afterHostTexts[1] = 7; }},
        {"headerValues", all, [](HostRecord& r) { r.setBoundsFlag(1); }},
    };
    for (EditorKind kind : kKinds) {
        const HostRecord base = sample(kind);
        const std::string baseBytes = recordToBytes(base);
        for (const Case& c : cases) {
            if (!c.applies(base.variant())) continue;
            SCOPED_TRACE(std::string(base.variant().programName) + ": " + c.field);
            // A new sample for each case, so that exactly one field differs from the base record.
            HostRecord changed = sample(kind);
            c.change(changed);
            // Checks operator== itself: if it ignored the field, the later comparison of the
            // loaded record would pass without proving anything.
            ASSERT_FALSE(changed == base);
            std::string bytes = recordToBytes(changed);
            EXPECT_NE(bytes, baseBytes);
            HostRecord back = loadRecordFromBytes(bytes);
            expectSameRecord(changed, back);
        }
    }
}

// The comparison takes an array that never held element memory for its zeros.
TEST(RecordFile, ArraysCompareByTheirElements) {
    Array1<float> never(4), zeros(4), other(4);
    zeros(2) = 0.0f;  // element memory now held
    EXPECT_TRUE(never == zeros);
    other(2) = 1.0f;
    EXPECT_FALSE(never == other);
    // Both are all zero, yet a different length makes them unequal.
    EXPECT_FALSE(Array1<float>(5) == never);
    Array2<int> a(2, 3), b(2, 3);
    b(2, 3) = 0;
    EXPECT_TRUE(a == b);
    b(1, 1) = 4;
    EXPECT_FALSE(a == b);
    // Both hold six zeros, but 3 x 2 and 2 x 3 are different shapes.
    EXPECT_FALSE(Array2<int>(3, 2) == a);
}

// Covers three states sample() does not reach: a record whose store was never sized, one grown
// beyond its first sizing, and one whose node pool has been marked full.
TEST(RecordFile, RoundTripsFreshGrownAndFullPoolRecords) {
    for (EditorKind kind : kKinds) {
        SCOPED_TRACE(variantFor(kind).programName);
        HostRecord fresh(kind);
        std::string bytes = recordToBytes(fresh);
        HostRecord back = loadRecordFromBytes(bytes);
        expectSameRecord(fresh, back);
        // Loading must not size the store by itself; a record saved unsized comes back unsized.
        EXPECT_FALSE(back.isSized());
        EXPECT_EQ(recordToBytes(back), bytes);

        HostRecord grown = sample(kind);
        // Eight additions are more than the five spare places that the first sizing leaves, so the
        // arrays have to grow and the file carries sizes other than those of a newly sized record.
        for (int k = 0; k < 8; ++k)
            ASSERT_TRUE(grown.addVariableSlot());
        for (int k = 0; k < 8; ++k)
            ASSERT_TRUE(grown.addConstraintSlot());
        if (grown.variant().hasGoals()) {
            for (int k = 0; k < 8; ++k)
                ASSERT_TRUE(grown.addGoalSlot());
        }
        // use the pool up and past its capacity
        for (int i = 1; i <= grown.numCons; ++i)
            for (int j = 1; j <= grown.numVars; ++j)
                grown.setCoefficient(i, j, 1.0f + i + j);
        // One past the last node is the value for a pool with no free node. Setting it by hand
        // drops the existing free list, so the next node freed is the only one on it.
        grown.freeNode = grown.store.nodeValue.size() + 1;
        grown.setCoefficient(1, 1, 0.0f);
        // Cell (1,1) was just cleared, so this takes back the node it released and leaves the pool
        // full again.
        grown.setCoefficient(1, 1, 5.0f);
        grown.freeNode = grown.store.nodeValue.size() + 1;
        grown.setCoefficient(1, 2, 0.0f);
        grown.setCoefficient(2, 2, 0.0f);
        // Cell (1,2) is already empty here. Clearing it again has no node to release, and putting
        // one on the list twice would make the loader refuse the record as inconsistent.
        grown.setCoefficient(1, 2, 0.0f);
        std::string gb = recordToBytes(grown);
        HostRecord gback = loadRecordFromBytes(gb);
        expectSameRecord(grown, gback);
        EXPECT_EQ(recordToBytes(gback), gb);
        grown.setCoefficient(2, 2, 8.0f);  // past the pool: grows on both sides alike
        gback.setCoefficient(2, 2, 8.0f);
        EXPECT_EQ(recordToBytes(gback), recordToBytes(grown));
    }
}

TEST(RecordFile, ZeroHostArraysTakeNoRoom) {
    HostRecord rec(EditorKind::Orvane);
    rec.numVars = 2000;
    rec.numCons = 2000;
    rec.sizeModelStore(30000);
    std::string bytes = recordToBytes(rec);
    // 2005 x 2005 doubles would take about 32 MB, so staying under 100,000 bytes shows that an
    // all-zero array is stored as its size alone.
    EXPECT_LT(bytes.size(), 100000u);  // the 2005 x 2005 doubles are only a size
    HostRecord back = loadRecordFromBytes(bytes);
    for (const HostArray& h : back.hostArrays)
        EXPECT_TRUE(h.data.empty());
    // The size still comes back although no elements were held: 2000 plus the five spare places.
    EXPECT_EQ(back.hostArrays[12].rows, 2005);
}

// A sound record changed in one way, and the reason the loader must give.
struct BadCase {
    const char* what;
    void (*spoil)(HostRecord&);
    const char* reason;  // part of the message
};

TEST(RecordFile, RefusesInconsistentRecords) {
    const BadCase cases[] = {
        {"row into a loop",
         [](HostRecord& r) { r.store.nodeNext(r.store.rowHead(2)) = r.store.rowHead(2); },
         "two places"},
        {"row past the pool", [](HostRecord& r) { r.store.nodeNext(r.store.rowHead(2)) = 5000; },
         "outside the node pool"},
        {"column out of range", [](HostRecord& r) { r.store.nodeCol(r.store.rowHead(1)) = 30; },
         "out of range"},
        // Row 2 holds columns 2 and 4; a lookup stops at the first column past the one it
        // wants, so a repeated or backward column would hide a coefficient.
        {"same column twice in a row",
         [](HostRecord& r) {
             // k is the node of column 2 and the next one that of column 4; copying the column
             // makes the row read 2, 2.
             int k = r.store.rowHead(2);
             r.store.nodeCol(r.store.nodeNext(k)) = r.store.nodeCol(k);
         },
         "out of order"},
        {"row columns out of order",
         [](HostRecord& r) {
             // Swaps only the column numbers, so the row reads 4, 2 while its links stay sound.
             int k = r.store.rowHead(2);
             std::swap(r.store.nodeCol(k), r.store.nodeCol(r.store.nodeNext(k)));
         },
         "out of order"},
        {"node in two rows", [](HostRecord& r) { r.store.rowHead(1) = r.store.rowHead(2); },
         "two places"},
        {"free list into a row", [](HostRecord& r) { r.freeNode = r.store.rowHead(2); },
         "free list runs into a row"},
        {"free list loop",
         [](HostRecord& r) {
             // Relies on the free list having a node, which sample() ensures by clearing cell
             // (1,3).
             int k = r.freeNode;
             r.store.nodeNext(k) = k;
         },
         "loops"},
        {"row node above the high water",
         [](HostRecord& r) {
             // Nodes are numbered from 1, so the size is also the index of the last node. Row 2's
             // first node is copied there whole, which leaves the row itself in order and only its
             // place in the pool wrong.
             int top = r.store.nodeValue.size();
             int k = r.store.rowHead(2);
             r.store.nodeCol(top) = r.store.nodeCol(k);
             r.store.nodeValue(top) = r.store.nodeValue(k);
             r.store.nodeNext(top) = r.store.nodeNext(k);
             r.store.rowHead(2) = top;
         },
         "above the high-water mark"},
        {"never-used node with a link",
         [](HostRecord& r) { r.store.nodeNext(r.store.nodeValue.size() - 1) = 3; },
         "above the high-water mark"},
        {"freeNode out of range", [](HostRecord& r) { r.freeNode = 0; }, "freeNode"},
        {"freeNode past the pool", [](HostRecord& r) { r.freeNode = 1002; }, "freeNode"},
        {"numVars past places", [](HostRecord& r) { r.numVars = 10; }, "numVars"},
        {"numCons negative", [](HostRecord& r) { r.numCons = -1; }, "numCons"},
        {"array resized behind the store's back", [](HostRecord& r) { r.store.conRhs.grow(50); },
         "does not fit"},
        {"host array of the wrong size",
         [](HostRecord& r) {
             // The data is cleared along with the change of rows, so the declared size is what is
             // wrong and not a number of bytes that fails to match it.
             r.hostArrays[0].rows = 3;
             r.hostArrays[0].data.clear();
         },
         "does not fit"},
        // An MPS read grows the name table for the rows, up to 32767 names more.
        {"name table below the editor's", [](HostRecord& r) { r.store.varName.raw().resize(1999); },
         "name table"},
        {"name table past the rows",
         [](HostRecord& r) { r.store.varName.raw().resize(2000 + 32768); }, "name table"},
    };
    for (const BadCase& c : cases) {
        HostRecord rec = sample(EditorKind::Orvane);
        c.spoil(rec);
        // Saving has to succeed for an inconsistent record, since the check under test is the
        // loader's; an exception here would end the test as a failure.
        std::string bytes = recordToBytes(rec);
        try {
            loadRecordFromBytes(bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const RecordFileError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(c.reason), std::string::npos) << c.what << ": " << msg;
            // The message is expected to fit on one line.
            EXPECT_EQ(msg.find('\n'), std::string::npos) << c.what;
        }
    }
}

// Returns the loader's message, or an empty string when the bytes are accepted. Only
// RecordFileError is caught, so another kind of exception fails the calling test.
std::string refusal(const std::string& bytes) {
    try {
        loadRecordFromBytes(bytes);
    } catch (const RecordFileError& e) {
        return e.what();
    }
    return "";
}

TEST(RecordFile, RefusesForeignAndDamagedBytes) {
    for (EditorKind kind : kKinds) {
        std::string good = recordToBytes(sample(kind));
        SCOPED_TRACE(variantFor(kind).programName);
        // every cut is refused as truncated; none crashes
        for (std::size_t cut = 0; cut < good.size(); cut += (cut < 200 ? 1 : 61)) {
            std::string msg = refusal(good.substr(0, cut));
            ASSERT_NE(msg, "") << "cut at " << cut;
        }
        EXPECT_NE(refusal(good.substr(0, good.size() - 1)).find("truncated"), std::string::npos);
        // Even a single zero byte after the end is too much, so the loader must check that it used
        // up the whole input.
        EXPECT_NE(refusal(good + '\0').find("after the end"), std::string::npos);

        std::string v2 = good;
        // The version is a low-byte-first number just after the eight bytes of magic, and the
        // layout follows at byte 10.
        v2[8] = 2;
        EXPECT_NE(refusal(v2).find("version 2"), std::string::npos);
        std::string layout = good;
        layout[10] = 7;
        EXPECT_NE(refusal(layout).find("unknown editor layout"), std::string::npos);
        // one layout's file read as another's: the arrays do not fit
        std::string other = good;
        // Picks a layout number different from the file's own: 1 for a Muskal file, 3 for the
        // other two.
        other[10] = kind == EditorKind::Muskal ? 1 : 3;
        EXPECT_NE(refusal(other), "");
        // every single-byte change is either refused or read back to the same bytes
        for (std::size_t at = 0; at < good.size(); at += (at < 600 ? 3 : 53)) {
            std::string bad = good;
            // XOR with a nonzero value changes the byte whatever it was, so no round of the loop
            // tests the unchanged file.
            bad[at] = static_cast<char>(bad[at] ^ 0x5A);
            try {
                HostRecord r = loadRecordFromBytes(bad);
                // A changed byte that is accepted must be kept as it is. If the loader quietly
                // corrected or ignored it, saving again would give different bytes.
                ASSERT_EQ(recordToBytes(r), bad) << "byte " << at;
            } catch (const RecordFileError&) {
            }
        }
    }
    EXPECT_NE(refusal("").find("not a record file"), std::string::npos);
    EXPECT_NE(refusal("%PDF-1.4 and more bytes").find("not a record file"), std::string::npos);
}

TEST(RecordFile, RefusesOversizedCounts) {
    // numVars past the name table, in a record never sized
    HostRecord rec(EditorKind::Muskal);
    // The record has no sized store to compare numVars with, so the name table is the limit that
    // has to catch it.
    rec.numVars = 1001;
    EXPECT_NE(refusal(recordToBytes(rec)).find("numVars"), std::string::npos);
    // a record of the largest size is fine
    HostRecord big(EditorKind::Orvane);
    big.numVars = 2000;
    // 32767 is the largest count a signed 16-bit field can hold.
    big.numCons = 32767;
    big.sizeModelStore(0);
    EXPECT_EQ(refusal(recordToBytes(big)), "");
    // a count past 16 bits cannot even be written
    big.modelKind = 40000;
    EXPECT_THROW(recordToBytes(big), RecordFileError);
}

// Overwrites two bytes in place, low byte first, so the file keeps its length and the later
// offsets stay valid. 32772 is 0x8004 and becomes 04 80.
void putU16(std::string& b, std::size_t at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// A goal record of 2000 variables whose first array, goalCoef (G + 5) x n5, is stored
// whole; the file is then made to claim the largest goal places, 32772, in the store shape
// and in that array's header, while holding the elements of 5 rows only (or none).
TEST(RecordFile, RefusesSizesTheFileCannotHoldBeforeAllocatingThem) {
    HostRecord rec(EditorKind::Taberin);
    rec.numVars = 2000;
    rec.sizeModelStore(0);
    // One nonzero element is enough to have the whole array stored; left all zero it would be
    // written as a size only, and there would be no elements to fall short of.
    rec.store.goalCoef(1, 1) = 1.0f;
    const std::string good = recordToBytes(rec);
    // Holds 5 rows as 05 00 00 00, 2005 columns as D5 07 00 00 (0x07D5) and a final 01 for
    // elements stored. The length 11 is given because the literal contains zero bytes, at which a
    // plain string constructor would stop.
    const std::string goalCoefHeader("\x02\x02\x05\x00\x00\x00\xD5\x07\x00\x00\x01", 11);
    const std::size_t at = good.find(goalCoefHeader);
    ASSERT_NE(at, std::string::npos);
    constexpr std::size_t kGoalPlaces = 16;  // after magic, version, layout, flags, n5, m5
    // Guards the fixed offset: with no goals the goal places are 0 + 5, so any other value means
    // that the header has moved and the edits below would hit the wrong bytes.
    ASSERT_EQ(static_cast<unsigned char>(good[kGoalPlaces]), 5);

    std::string claimed = good;
    putU16(claimed, kGoalPlaces, 32772);
    // The row count takes four bytes, but the upper two are already 0, so writing the lower two is
    // enough. Shape and array header must agree, or the file would be refused for a mismatch
    // before the size is tested.
    putU16(claimed, at + 2, 32772);
    std::string zeroStoredButCut = claimed;
    zeroStoredButCut[at + 10] = 0;  // goalCoef "all zero"; the arrays after it do not fit
    // Cuts the file right after the goalCoef header, so the arrays that should follow are missing.
    zeroStoredButCut.resize(at + 11);
    for (const std::string* bytes : {&claimed, &zeroStoredButCut}) {
        // Switched on only now, so that building the record and the two altered files does not
        // count.
        trackAllocations = true;
        largestAllocation = 0;
        std::string msg = refusal(*bytes);
        trackAllocations = false;
        EXPECT_NE(msg.find("truncated"), std::string::npos) << msg;
        EXPECT_LT(largestAllocation, 10'000'000u) << msg;  // 32772 x 2005 singles are 262 MB
    }
}

// A goal record at the largest goal count, 2000 variables and 32762 goals, all zero: a
// small file, and neither creating, saving nor loading it allocates the 262 MB its goal
// coefficients would take (they read as 0 until written; a written array is checked by
// the round trips above).
TEST(RecordFile, AllZeroArraysOfALargeRecordHoldNoMemory) {
    trackAllocations = true;
    largestAllocation = 0;
    HostRecord rec(EditorKind::Taberin);
    rec.numVars = 2000;
    // With the five spare places this makes 32767 rows of goal coefficients, the figure checked
    // below.
    rec.numGoals = 32762;
    rec.sizeModelStore(0);
    const std::string bytes = recordToBytes(rec);
    HostRecord back = loadRecordFromBytes(bytes);
    // as_const selects the read-only access, which gives 0 without creating element memory. The
    // writing access would allocate the array and defeat both this test's limit and the
    // allocated() check.
    const float first = std::as_const(back.store).goalCoef(1, 1);
    const float last = std::as_const(back.store).goalCoef(32767, 2005);
    trackAllocations = false;
    EXPECT_LT(bytes.size(), 20'000u);
    EXPECT_EQ(back.numGoals, 32762);
    EXPECT_EQ(back.store.goalCoef.rows(), 32767);
    EXPECT_EQ(back.store.goalCoef.cols(), 2005);
    EXPECT_EQ(first, 0.0f);
    EXPECT_EQ(last, 0.0f);
    EXPECT_FALSE(back.store.goalCoef.allocated());
    EXPECT_LT(largestAllocation, 10'000'000u);
}

TEST_F(TempDir, BadFilesAreRefusedAndLeftAsTheyWere) {
    std::string good = recordToBytes(sample(EditorKind::Taberin));
    struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } files[] = {
        {"truncated.rec", good.substr(0, good.size() / 2), "truncated"},
        {"foreign.rec", "MZ\x90\x00 not a record", "not a record file"},
        {"garbage.rec", good + "xyz", "after the end"},
    };
    for (auto& f : files) {
        fs::path p = dir / f.name;
        put(p, f.bytes);
        // The time stamp is compared as well as the bytes, since rewriting a file with the same
        // content would leave the bytes equal.
        auto before = fs::last_write_time(p);
        try {
            loadRecord(p);
            ADD_FAILURE() << f.name << " accepted";
        } catch (const RecordFileError& e) {
            EXPECT_NE(std::string(e.what()).find(f.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(slurp(p), f.bytes) << f.name;
        EXPECT_EQ(fs::last_write_time(p), before) << f.name;
    }
    EXPECT_THROW(loadRecord(dir / "missing.rec"), RecordFileError);
    fs::path ok = dir / "good.rec";
    put(ok, good);
    // The second argument names the layout the caller expects; the same file is accepted for
    // taberin and refused for orvane.
    EXPECT_NO_THROW(loadRecord(ok, EditorKind::Taberin));
    try {
        loadRecord(ok, EditorKind::Orvane);
        ADD_FAILURE() << "foreign layout accepted";
    } catch (const RecordFileError& e) {
        EXPECT_EQ(std::string(e.what()), "record file is for taberin, not orvane");
    }
}

TEST_F(TempDir, SaveReplacesAtomicallyAndLeavesNoTemporaries) {
    fs::path p = dir / "host.rec";
    // The file exists beforehand with permissions of its own, as the save must replace the content
    // and still keep those permissions.
    put(p, "old contents");
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    HostRecord rec = sample(EditorKind::Muskal);
    saveRecord(rec, p);
    EXPECT_EQ(slurp(p), recordToBytes(rec));
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    expectSameRecord(loadRecord(p), rec);
    // One entry means that only host.rec is there, so the save left no temporary file beside it.
    std::size_t entries = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    EXPECT_EQ(entries, 1u);

    // a save that cannot complete leaves what was there
    fs::create_directory(dir / "taken");
    // A folder with something in it cannot be replaced by renaming a file over it, so the last
    // step of the save has to fail.
    put(dir / "taken" / "inside", "x");
    EXPECT_THROW(saveRecord(rec, dir / "taken"), RecordFileError);
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_THROW(saveRecord(rec, dir / "no-such-folder" / "host.rec"), RecordFileError);
    entries = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    // host.rec and the folder taken; a temporary left behind by either failed save would make it
    // three.
    EXPECT_EQ(entries, 2u);
    // relative name: the temporary goes in the current folder
    fs::path here = fs::current_path();
    // The current folder belongs to the whole process, so it is put back right after the save; the
    // result is then read through its full path.
    fs::current_path(dir);
    saveRecord(rec, "rel.rec");
    fs::current_path(here);
    EXPECT_EQ(slurp(dir / "rel.rec"), recordToBytes(rec));
}

// A small JSON checker: true when `s` is exactly one valid JSON value.
class JsonCheck {
  public:
    explicit JsonCheck(const std::string& s) : s_(s) {}
    bool valid() {
        ws();
        if (!value()) return false;
        ws();
        // Anything left after the value makes it invalid: for "1 2" the position stops at 2 while
        // the size is 3.
        return i_ == s_.size();
    }

  private:
    bool value() {
        ws();
        if (i_ >= s_.size()) return false;
        char c = s_[i_];
        if (c == '{') return compound('}', true);
        if (c == '[') return compound(']', false);
        if (c == '"') return string();
        if (lit("true") || lit("false") || lit("null")) return true;
        // What starts like nothing else is tried as a number, which fails on a stray character
        // because it finds no digit.
        return number();
    }
    // Called with i_ on the opening bracket. `end` is the closing character to look for and
    // `object` asks for a key and a colon before each value.
    bool compound(char end, bool object) {
        ++i_;
        ws();
        // The empty case is handled only here, before the loop. After a comma another element is
        // required, so [1,] is refused when value() meets the bracket.
        if (i_ < s_.size() && s_[i_] == end) return ++i_, true;
        for (;;) {
            if (object) {
                ws();
                if (!string()) return false;
                ws();
                if (i_ >= s_.size() || s_[i_++] != ':') return false;
            }
            if (!value()) return false;
            ws();
            if (i_ >= s_.size()) return false;
            if (s_[i_] == ',') {
                ++i_;
                continue;
            }
            // Neither a comma nor the matching bracket is an error, which also refuses mixed pairs
            // such as [1}.
            return s_[i_++] == end;
        }
    }
    bool string() {
        if (i_ >= s_.size() || s_[i_] != '"') return false;
        for (++i_; i_ < s_.size(); ++i_) {
            // Unsigned, so that bytes from 0x80 up compare as such and not as negative numbers
            // where char is signed.
            unsigned char c = s_[i_];
            if (c == '"') return ++i_, true;
            if (c < 0x20 || c >= 0x80) return false;  // the dump is pure ASCII
            if (c == '\\') {
                if (++i_ >= s_.size()) return false;
                char e = s_[i_];
                if (e == 'u') {
                    for (int k = 0; k < 4; ++k)
                        if (++i_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_])))
                            return false;
                } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    bool number() {
        std::size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        // Marks the place after the sign, so a minus alone is refused while -0, which the dump
        // contains, is accepted. For 1e+30 the digits end at the e, and the sign and 30 are taken
        // by the exponent part.
        std::size_t digits = i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])))
            ++i_;
        if (i_ == digits) return false;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            std::size_t f = i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])))
                ++i_;
            if (i_ == f) return false;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            std::size_t e = i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])))
                ++i_;
            if (i_ == e) return false;
        }
        return i_ > start;
    }
    bool lit(const char* w) {
        std::size_t n = std::strlen(w);
        // compare clips the range at the end of the text, so a cut word such as "tru" is just
        // unequal. The position moves only on a full match, so the next word can be tried from the
        // same place.
        if (s_.compare(i_, n, w) != 0) return false;
        i_ += n;
        return true;
    }
    void ws() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_])))
            ++i_;
    }
    // A reference, so the text must outlive the checker. A temporary passed in, as one test below
    // does, lasts until the end of the full expression, which includes the call to valid().
    const std::string& s_;
    std::size_t i_ = 0;
};

TEST(RecordJson, IsValidAndShowsTheModel) {
    for (EditorKind kind : kKinds) {
        SCOPED_TRACE(variantFor(kind).programName);
        HostRecord rec = sample(kind);
        // JSON has no infinity, so the dump has to give null for it; this is the first entry of
        // the varUpper line checked below.
        rec.store.varUpper(1) = std::numeric_limits<float>::infinity();
        std::string json = recordToJson(rec);
        EXPECT_TRUE(JsonCheck(json).valid()) << json.substr(0, 400);
        // A record that was never sized must give valid JSON too.
        EXPECT_TRUE(JsonCheck(recordToJson(HostRecord(kind))).valid());
        EXPECT_NE(json.find("\"problemName\":\"Plant \\\"A\\\" \\u2264 5\""), std::string::npos);
        EXPECT_NE(json.find("\"Press any key \\u0001\\\\ to go on\""), std::string::npos);
        EXPECT_NE(json.find("\"numVars\":4"), std::string::npos);
        // Only the four variables in use are listed, not the spare places or the ROW3 name that
        // sample() put further along in the same table.
        EXPECT_NE(json.find("\"varName\":[\"X1\",\"X2\",\"X3\",\"X4\"]"), std::string::npos);
        // 40 is the bound sample() set for variable 2; the other two were left alone and show the
        // default of 1e+30.
        EXPECT_NE(json.find("\"varUpper\":[null,40,1e+30,1e+30]"), std::string::npos);
        EXPECT_NE(json.find("\"headerValues\":[1,4,3,12.5,0,1,-0]"), std::string::npos);
        EXPECT_NE(json.find("\"arraySizes\":[{\"place\":1,"), std::string::npos);
        EXPECT_NE(json.find("\"EntryMode\":7"), std::string::npos);
        if (kind == EditorKind::Taberin) {
            EXPECT_NE(json.find("\"numGoals\":2"), std::string::npos);
            EXPECT_NE(json.find("\"goalCoef\":[[0,0,0,0],[0.5,1,1.5,2]]"), std::string::npos);
        } else {
            EXPECT_NE(json.find("\"objSense\":-1"), std::string::npos);
            EXPECT_NE(json.find("\"objCoef\":[1.25,2.5,3.75,5]"), std::string::npos);
        }
        if (kind == EditorKind::Muskal) {
            // rows kept as typed
            EXPECT_NE(json.find("\"coefficients\":[[1,1,11],[2,2,22],[2,4,24],[3,1,31],[3,3,33]]"),
                      std::string::npos);
            EXPECT_NE(json.find("\"auxRows\":11"), std::string::npos);
        } else {
            // row 1 has rhs -5 and was normalised: its coefficients changed sign
            EXPECT_NE(json.find("\"coefficients\":[[1,1,-11],[2,2,22],[2,4,24],[3,1,31],[3,3,33]]"),
                      std::string::npos);
        }
    }
}

TEST(RecordJson, GivesTheObjectiveArraysFirstThenTheRest) {
    struct Case {
        EditorKind kind;
        std::vector<std::string> keys;  // the model arrays in the order the dump gives them
    };
    const Case cases[] = {
        {EditorKind::Orvane,
         {"objCoef", "conRhs", "conType", "varLower", "varUpper", "varKind", "rowSignFlag",
          "colStart", "coefficients", "varName"}},
        {EditorKind::Taberin,
         {"goalCoef", "goalSense", "conRhs", "conType", "varLower", "varUpper", "rowSignFlag",
          "colStart", "coefficients", "varName"}},
        {EditorKind::Muskal,
         {"objCoef", "quadCoef", "conRhs", "conType", "varLower", "varUpper", "coefficients",
          "varName"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(variantFor(c.kind).programName);
        const std::string json = recordToJson(sample(c.kind));
        // Position 0 can serve as the start because a key found at 0 could not be inside the
        // enclosing object.
        std::size_t last = 0;
        for (const std::string& key : c.keys) {
            SCOPED_TRACE(key);
            // The quotes and the colon make the search match a whole key, not a longer name or a
            // text value that contains it.
            const std::size_t at = json.find("\"" + key + "\":");
            ASSERT_NE(at, std::string::npos);
            // Only the order is required, so other keys may stand between the listed ones.
            EXPECT_GT(at, last);
            last = at;
        }
    }
}

}  // namespace
}  // namespace oredit
