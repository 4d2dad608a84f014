// The record's arrays in the record file: per array its header (element type, index
// count, rows, columns) and a storage mark, then the elements only when any is non-zero.
#include <cmath>
#include <cstring>

#include "host/recordcodec.h"
#include "host/rownodes.h"

namespace oredit::recordcodec {

namespace {

template <class T>
void writeElements(Writer& w, const std::vector<T>& v, ElemType t) {
    std::size_t start = w.out.size();
    w.u8(0);  // storage, patched below
    bool any = false;
    for (const T& x : v) {
        if (t == ElemType::Integer) {
            w.i16(static_cast<int>(x), "an array element");
            any = any || x != 0;
        } else {
            float f = static_cast<float>(x);
            std::uint32_t b;
            std::memcpy(&b, &f, 4);
            w.u32(b);
            any = any || b != 0;
        }
    }
    if (any)
        w.out[start] = 1;
    else
        w.out.resize(start + 1);
}

// Elements of a model array whose header the scan of the arrays has passed: `stored` says
// whether they follow in the file or the array is all zero.
template <class T>
void readElements(Reader& r, std::vector<T>& v, ElemType t, std::size_t count, bool stored,
                  const char* name) {
    if (!stored) {
        v.assign(count, T{});
        return;
    }
    v.resize(count);
    bool any = false;
    for (std::size_t k = 0; k < count; ++k) {
        if (t == ElemType::Integer) {
            v[k] = static_cast<T>(r.i16(name));
        } else {
            v[k] = static_cast<T>(r.f32(name));
        }
        any = any || v[k] != T{} || std::signbit(static_cast<double>(v[k]));
    }
    // Element bytes that are all zero are written with the zero mark only.
    if (!any) refuse(std::string("record file is corrupt: zero array ") + name + " stored whole");
}

// An array that never held element memory is all zero: only its zero mark is written.
template <class A>
void writeModel(Writer& w, const A& a, ElemType t) {
    if (!a.allocated())
        w.u8(0);
    else
        writeElements(w, a.raw(), t);
}

void writeArray(Writer& w, const HostRecord& rec, const ArrayEntry& e, std::size_t& hostIndex) {
    Dims d;
    const HostArray* h = nullptr;
    if (e.field == StoreField::Host) {
        if (hostIndex < rec.hostArrays.size()) {
            h = &rec.hostArrays[hostIndex];
            d = {h->rows, h->cols};
        }
        ++hostIndex;
    } else {
        d = modelArrayDims(rec, e.field);
    }
    w.u8(static_cast<int>(e.type));
    w.u8(e.twoIndex ? 2 : 1);
    w.u32(static_cast<std::uint32_t>(d.rows));
    w.u32(static_cast<std::uint32_t>(d.cols));
    if (e.field != StoreField::Host) {
        visitStoreArray(rec.store, e.field, [&](const auto& a) { writeModel(w, a, e.type); });
    } else if (h == nullptr || h->data.empty() || allZeroBytes(h->data.data(), h->data.size())) {
        w.u8(0);
    } else {
        w.u8(1);
        w.raw(h->data.data(), h->data.size());
    }
}

// One array's header: element type, index count and dimensions as the layout has them at
// the store's sizes, then the storage mark. True when the elements follow.
bool readArrayHeader(Reader& r, const ArrayEntry& e, Dims want) {
    const char* name = e.name;
    int type = r.u8(name);
    int indexes = r.u8(name);
    std::uint32_t rows = r.u32(name);
    std::uint32_t cols = r.u32(name);
    if (type != static_cast<int>(e.type) || indexes != (e.twoIndex ? 2 : 1))
        refuse(std::string("record file is corrupt: array ") + name +
               " has the wrong element type");
    if (rows != static_cast<std::uint32_t>(want.rows) ||
        cols != static_cast<std::uint32_t>(want.cols))
        refuse(std::string("record file is corrupt: array ") + name +
               " does not fit the model's sizes");
    int storage = r.u8(name);
    if (storage != 0 && storage != 1)
        refuse(std::string("record file is corrupt: bad storage mark of ") + name);
    return storage == 1;
}

std::size_t elementBytesOf(const ArrayEntry& e, Dims d) {
    return static_cast<std::size_t>(d.rows) * static_cast<std::size_t>(d.cols) *
           elementBytes(e.type);
}

// Walks every array header and skips the stored elements, on a copy of the reader, so
// that a file whose sizes promise more than it holds is refused before any array is
// allocated (the largest arrays run to hundreds of megabytes).
void scanArrays(Reader r, const std::vector<ArrayEntry>& layout, const LayoutSizes& z) {
    for (const ArrayEntry& e : layout) {
        Dims d = dimsOf(e, z);
        if (!readArrayHeader(r, e, d)) continue;
        std::size_t n = elementBytesOf(e, d);
        if (n > r.left()) refuse(std::string("record file is truncated (in ") + e.name + ")");
        r.bytes(n, e.name);
    }
}

// An array stored with the zero mark stays without element memory.
template <class T>
void readModel(Reader& r, Array1<T>& a, Dims d, ElemType t, bool stored, const char* name) {
    a.resize(d.rows);
    if (stored) readElements(r, a.raw(), t, static_cast<std::size_t>(d.rows), stored, name);
}
template <class T>
void readModel(Reader& r, Array2<T>& a, Dims d, ElemType t, bool stored, const char* name) {
    a.resize(d.rows, d.cols);
    if (stored)
        readElements(r, a.raw(), t, static_cast<std::size_t>(d.rows) * d.cols, stored, name);
}

void readArray(Reader& r, HostRecord& rec, const ArrayEntry& e, const LayoutSizes& z) {
    const char* name = e.name;
    Dims want = dimsOf(e, z);
    bool stored = readArrayHeader(r, e, want);
    if (e.field != StoreField::Host) {
        visitStoreArray(rec.store, e.field,
                        [&](auto& a) { readModel(r, a, want, e.type, stored, name); });
        return;
    }
    HostArray h;
    h.type = e.type;
    h.rows = want.rows;
    h.cols = want.cols;
    h.twoIndex = e.twoIndex;
    if (stored) {
        h.data = r.raw(elementBytesOf(e, want), name);
        if (allZeroBytes(h.data.data(), h.data.size()))
            refuse("record file is corrupt: zero host array stored whole");
    }
    rec.hostArrays.push_back(std::move(h));
}

}  // namespace

void writeArrays(Writer& w, const HostRecord& rec) {
    std::size_t hostIndex = 0;
    for (const ArrayEntry& e : recordLayout(rec.kind()))
        writeArray(w, rec, e, hostIndex);
}

void readArrays(Reader& r, HostRecord& rec, const LayoutSizes& z) {
    const auto& layout = recordLayout(rec.kind());
    scanArrays(r, layout, z);
    for (const ArrayEntry& e : layout)
        readArray(r, rec, e, z);
}

// Row lists: links within the pool, columns strictly increasing within the variable places,
// no node in two lists. Free list: within the pool, acyclic, disjoint from the rows, ending
// at the high-water node (never used, link 0) or just past the pool; no node above the
// high water in use.
void checkNodes(const HostRecord& rec, int varCap) {
    const ModelStore& s = rec.store;
    const int pool = s.nodeValue.size();
    std::vector<std::uint8_t> mark(static_cast<std::size_t>(pool) + 2, 0);  // 1 in a row, 2 free
    for (int i = 1; i <= s.rowHead.size(); ++i) {
        // A node met twice is marked already, so the walk ends damaged only on a link
        // outside the pool.
        CheckedRowNodes walk(s, i);
        int last = 0;
        for (int k : walk) {
            if (mark[k] != 0) refuse("record file is corrupt: a coefficient node is in two places");
            mark[k] = 1;
            int c = s.nodeCol(k);
            if (c <= last || c > varCap)
                refuse("record file is corrupt: row columns out of order or out of range");
            last = c;
        }
        if (walk.damaged()) refuse("record file is corrupt: a row links outside the node pool");
    }
    if (rec.freeNode < 1 || rec.freeNode > pool + 1)
        refuse("record file is corrupt: freeNode is outside the node pool");
    int k = rec.freeNode;
    while (k <= pool) {
        if (mark[k] == 1) refuse("record file is corrupt: the free list runs into a row");
        if (mark[k] == 2) refuse("record file is corrupt: the free list loops");
        int next = s.nodeNext(k);
        if (next == 0) break;  // the high-water node
        if (next < 0 || next > pool + 1)
            refuse("record file is corrupt: the free list links outside the node pool");
        mark[k] = 2;
        k = next;
    }
    // Nodes are taken from the free list's end upward only, so everything from the
    // high-water node to the end of the pool must be unused: otherwise a later insertion
    // would take a node that a row still holds.
    for (; k <= pool; ++k)
        if (mark[k] != 0 || s.nodeNext(k) != 0)
            refuse("record file is corrupt: a node above the high-water mark is in use");
}

}  // namespace oredit::recordcodec
