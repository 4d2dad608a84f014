// The record file. Layout, all little-endian:
//   magic "ORECORD" 0x1A, u16 format version, u8 editor layout (1 orvane, 2 taberin,
//   3 muskal);
//   store shape: u8 flags (1 sized, 2 integer-linear host sizes, 4 at most two variables at
//   sizing), u16 n5, m5, G + 5 places, u16 initial node capacity, u16 node pool size;
//   the simple fields in record order: integers as i16, host fields as their raw bytes,
//   texts as u16 length + bytes;
//   62 host texts, 4 host bytes, 7 header values (IEEE single);
//   u16 array count, then per array in layout order: u8 element type, u8 index count,
//   u32 rows, u32 columns, u8 storage (0 all zero, no elements; 1 elements follow, row by
//   row: i16, IEEE single or IEEE double);
//   u16 name-table size, the names as texts; u32 length + the host bytes after the table.
// An array is written without elements exactly when all its element bytes are zero, so a
// record loaded and saved again gives the same bytes.
#include "host/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "host/filesave.h"
#include "host/recordlayout.h"

namespace oredit {

namespace {

constexpr char kMagic[8] = {'O', 'R', 'E', 'C', 'O', 'R', 'D', 0x1A};
constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxText = kMaxTextBytes;
constexpr int kMaxCapacity = kMaxCount + 5;
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 31;

[[noreturn]] void refuse(const std::string& why) {
    throw RecordFileError(why);
}

int layoutCode(EditorKind k) {
    switch (k) {
        case EditorKind::Orvane:
            return 1;
        case EditorKind::Taberin:
            return 2;
        case EditorKind::Muskal:
            return 3;
    }
    return 0;
}

bool allZeroBytes(const std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

class Writer {
  public:
    std::string out;
    void u8(int v) { out.push_back(static_cast<char>(v & 0xFF)); }
    void u16(int v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        for (int s = 0; s < 32; s += 8)
            u8(static_cast<int>(v >> s));
    }
    void i16(int v, const char* what) {
        if (v < -32768 || v > 32767)
            refuse(std::string("cannot write the record: ") + what + " is out of 16-bit range");
        u16(v & 0xFFFF);
    }
    void f32(float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, 4);
        u32(b);
    }
    void raw(const std::uint8_t* p, std::size_t n) {
        out.append(reinterpret_cast<const char*>(p), n);
    }
    void text(const std::string& s) {
        if (s.size() > kMaxText)
            refuse("cannot write the record: a text is longer than 1000 bytes");
        u16(static_cast<int>(s.size()));
        out += s;
    }
};

class Reader {
  public:
    explicit Reader(const std::string& d) : d_(d) {}
    std::size_t left() const { return d_.size() - pos_; }
    void need(std::size_t n, const char* what) {
        if (left() < n) refuse(std::string("record file is truncated (in ") + what + ")");
    }
    int u8(const char* what) {
        need(1, what);
        return static_cast<unsigned char>(d_[pos_++]);
    }
    int u16(const char* what) {
        need(2, what);
        int v =
            static_cast<unsigned char>(d_[pos_]) | (static_cast<unsigned char>(d_[pos_ + 1]) << 8);
        pos_ += 2;
        return v;
    }
    int i16(const char* what) {
        int v = u16(what);
        return v >= 0x8000 ? v - 0x10000 : v;
    }
    std::uint32_t u32(const char* what) {
        need(4, what);
        std::uint32_t v = 0;
        for (int s = 0; s < 4; ++s)
            v |= std::uint32_t{static_cast<unsigned char>(d_[pos_ + s])} << (8 * s);
        pos_ += 4;
        return v;
    }
    float f32(const char* what) {
        std::uint32_t b = u32(what);
        float f;
        std::memcpy(&f, &b, 4);
        return f;
    }
    const std::uint8_t* bytes(std::size_t n, const char* what) {
        need(n, what);
        const auto* p = reinterpret_cast<const std::uint8_t*>(d_.data() + pos_);
        pos_ += n;
        return p;
    }
    std::vector<std::uint8_t> raw(std::size_t n, const char* what) {
        const std::uint8_t* p = bytes(n, what);
        return {p, p + n};
    }
    std::string text(const char* what) {
        std::size_t n = static_cast<std::size_t>(u16(what));
        if (n > kMaxText)
            refuse(std::string("record file has an over-long text (in ") + what + ")");
        const std::uint8_t* p = bytes(n, what);
        return {reinterpret_cast<const char*>(p), n};
    }

  private:
    const std::string& d_;
    std::size_t pos_ = 0;
};

// ---- model arrays, element by element ----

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
    const ModelStore& s = rec.store;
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
    using F = StoreField;
    switch (e.field) {
        case F::Host:
            if (h == nullptr || h->data.empty() || allZeroBytes(h->data.data(), h->data.size())) {
                w.u8(0);
            } else {
                w.u8(1);
                w.raw(h->data.data(), h->data.size());
            }
            break;
        case F::objCoef:
            writeModel(w, s.objCoef, e.type);
            break;
        case F::goalCoef:
            writeModel(w, s.goalCoef, e.type);
            break;
        case F::goalSense:
            writeModel(w, s.goalSense, e.type);
            break;
        case F::quadCoef:
            writeModel(w, s.quadCoef, e.type);
            break;
        case F::conRhs:
            writeModel(w, s.conRhs, e.type);
            break;
        case F::conType:
            writeModel(w, s.conType, e.type);
            break;
        case F::rowCursor:
            writeModel(w, s.rowCursor, e.type);
            break;
        case F::varLower:
            writeModel(w, s.varLower, e.type);
            break;
        case F::varUpper:
            writeModel(w, s.varUpper, e.type);
            break;
        case F::varKind:
            writeModel(w, s.varKind, e.type);
            break;
        case F::rowSignFlag:
            writeModel(w, s.rowSignFlag, e.type);
            break;
        case F::rowHead:
            writeModel(w, s.rowHead, e.type);
            break;
        case F::colStart:
            writeModel(w, s.colStart, e.type);
            break;
        case F::nodeValue:
            writeModel(w, s.nodeValue, e.type);
            break;
        case F::nodeNext:
            writeModel(w, s.nodeNext, e.type);
            break;
        case F::nodeCol:
            writeModel(w, s.nodeCol, e.type);
            break;
        case F::packedValue:
            writeModel(w, s.packedValue, e.type);
            break;
        case F::packedRow:
            writeModel(w, s.packedRow, e.type);
            break;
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
void readModel1(Reader& r, Array1<T>& a, Dims d, ElemType t, bool stored, const char* name) {
    a.resize(d.rows);
    if (stored) readElements(r, a.raw(), t, static_cast<std::size_t>(d.rows), stored, name);
}
template <class T>
void readModel2(Reader& r, Array2<T>& a, Dims d, ElemType t, bool stored, const char* name) {
    a.resize(d.rows, d.cols);
    if (stored)
        readElements(r, a.raw(), t, static_cast<std::size_t>(d.rows) * d.cols, stored, name);
}

void readArray(Reader& r, HostRecord& rec, const ArrayEntry& e, const LayoutSizes& z) {
    const char* name = e.name;
    Dims want = dimsOf(e, z);
    bool stored = readArrayHeader(r, e, want);
    ModelStore& s = rec.store;
    using F = StoreField;
    switch (e.field) {
        case F::Host: {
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
            break;
        }
        case F::objCoef:
            readModel1(r, s.objCoef, want, e.type, stored, name);
            break;
        case F::goalCoef:
            readModel2(r, s.goalCoef, want, e.type, stored, name);
            break;
        case F::goalSense:
            readModel1(r, s.goalSense, want, e.type, stored, name);
            break;
        case F::quadCoef:
            readModel2(r, s.quadCoef, want, e.type, stored, name);
            break;
        case F::conRhs:
            readModel1(r, s.conRhs, want, e.type, stored, name);
            break;
        case F::conType:
            readModel1(r, s.conType, want, e.type, stored, name);
            break;
        case F::rowCursor:
            readModel1(r, s.rowCursor, want, e.type, stored, name);
            break;
        case F::varLower:
            readModel1(r, s.varLower, want, e.type, stored, name);
            break;
        case F::varUpper:
            readModel1(r, s.varUpper, want, e.type, stored, name);
            break;
        case F::varKind:
            readModel1(r, s.varKind, want, e.type, stored, name);
            break;
        case F::rowSignFlag:
            readModel1(r, s.rowSignFlag, want, e.type, stored, name);
            break;
        case F::rowHead:
            readModel1(r, s.rowHead, want, e.type, stored, name);
            break;
        case F::colStart:
            readModel1(r, s.colStart, want, e.type, stored, name);
            break;
        case F::nodeValue:
            readModel1(r, s.nodeValue, want, e.type, stored, name);
            break;
        case F::nodeNext:
            readModel1(r, s.nodeNext, want, e.type, stored, name);
            break;
        case F::nodeCol:
            readModel1(r, s.nodeCol, want, e.type, stored, name);
            break;
        case F::packedValue:
            readModel1(r, s.packedValue, want, e.type, stored, name);
            break;
        case F::packedRow:
            readModel1(r, s.packedRow, want, e.type, stored, name);
            break;
    }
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
        int k = s.rowHead(i);
        int last = 0;
        while (k != 0) {
            if (k < 1 || k > pool)
                refuse("record file is corrupt: a row links outside the node pool");
            if (mark[k] != 0) refuse("record file is corrupt: a coefficient node is in two places");
            mark[k] = 1;
            int c = s.nodeCol(k);
            if (c <= last || c > varCap)
                refuse("record file is corrupt: row columns out of order or out of range");
            last = c;
            k = s.nodeNext(k);
        }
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

void checkRange(int v, int lo, int hi, const char* what) {
    if (v < lo || v > hi)
        refuse(std::string("record file is corrupt: ") + what + " is out of range");
}

}  // namespace

std::string recordToBytes(const HostRecord& rec) {
    const Variant& v = rec.variant();
    Writer w;
    w.out.reserve(4096);
    w.raw(reinterpret_cast<const std::uint8_t*>(kMagic), sizeof kMagic);
    w.u16(kFormatVersion);
    w.u8(layoutCode(rec.kind()));

    HostRecord::StoreShape sh = rec.shape();
    bool sized = rec.isSized();
    w.u8((sized ? 1 : 0) | (sh.integerLinear ? 2 : 0) | (sh.fewVars ? 4 : 0));
    w.u16(sh.varCap);
    w.u16(sh.conCap);
    w.u16(sh.goalCap);
    w.u16(sh.initialNodes);
    w.u16(rec.store.nodeValue.size());

    w.i16(rec.modelKind, "modelKind");
    w.i16(rec.printerType, "printerType");
    w.i16(rec.monoDisplay, "monoDisplay");
    w.i16(rec.normalColour, "normalColour");
    w.i16(rec.fieldColour, "fieldColour");
    w.i16(rec.titleColour, "titleColour");
    w.i16(rec.EntryMode, "EntryMode");
    w.i16(rec.hostStatus, "hostStatus");
    w.i16(rec.modelPresent, "modelPresent");
    std::vector<std::uint8_t> f10 = rec.hostField10;
    f10.resize(static_cast<std::size_t>(v.hostBytes10), 0);
    w.raw(f10.data(), f10.size());
    w.i16(rec.numVars, "numVars");
    w.i16(rec.numCons, "numCons");
    w.i16(v.hasGoals ? rec.numGoals : rec.objSense, v.hasGoals ? "numGoals" : "objSense");
    w.i16(static_cast<int>(rec.editingState), "editingState");
    w.i16(v.hasQuadratic ? rec.auxRows : rec.hostField15, "auxRows");
    w.i16(rec.packColumn, "packColumn");
    std::vector<std::uint8_t> f17 = rec.hostField17, f19 = rec.hostField19;
    f17.resize(static_cast<std::size_t>(v.hostBytes17), 0);
    f19.resize(static_cast<std::size_t>(v.hostBytes19), 0);
    w.raw(f17.data(), f17.size());
    w.i16(rec.freeNode, "freeNode");
    w.raw(f19.data(), f19.size());
    w.text(rec.problemName);
    for (const std::string& t : rec.hostTexts)
        w.text(t);
    w.raw(rec.hostField22.data(), rec.hostField22.size());
    for (float f : rec.headerValues)
        w.f32(f);

    const auto& layout = recordLayout(rec.kind());
    w.u16(sized ? static_cast<int>(layout.size()) : 0);
    if (sized) {
        std::size_t hostIndex = 0;
        for (const ArrayEntry& e : layout)
            writeArray(w, rec, e, hostIndex);
    }
    w.u16(rec.store.varName.size());
    for (const std::string& name : rec.store.varName.raw())
        w.text(name);
    w.u32(static_cast<std::uint32_t>(rec.trailingHostBytes.size()));
    w.raw(rec.trailingHostBytes.data(), rec.trailingHostBytes.size());
    return std::move(w.out);
}

HostRecord loadRecordFromBytes(const std::string& bytes) {
    Reader r(bytes);
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        refuse("not a record file (no record header)");
    r.bytes(sizeof kMagic, "header");
    int version = r.u16("header");
    if (version != kFormatVersion)
        refuse("record file format version " + std::to_string(version) + " is not supported");
    int code = r.u8("header");
    EditorKind kind;
    switch (code) {
        case 1:
            kind = EditorKind::Orvane;
            break;
        case 2:
            kind = EditorKind::Taberin;
            break;
        case 3:
            kind = EditorKind::Muskal;
            break;
        default:
            refuse("record file is for an unknown editor layout");
    }
    HostRecord rec(kind);
    const Variant& v = rec.variant();

    int flags = r.u8("store shape");
    if ((flags & ~7) != 0) refuse("record file is corrupt: unknown store flags");
    bool sized = (flags & 1) != 0;
    HostRecord::StoreShape sh;
    sh.varCap = r.u16("store shape");
    sh.conCap = r.u16("store shape");
    sh.goalCap = r.u16("store shape");
    sh.initialNodes = r.u16("store shape");
    int pool = r.u16("store shape");
    sh.integerLinear = (flags & 2) != 0;
    sh.fewVars = (flags & 4) != 0;
    if (sized) {
        checkRange(sh.varCap, 5, v.nameTableSize + 5, "the variable places");
        checkRange(sh.conCap, 5, kMaxCapacity, "the constraint places");
        if (v.hasGoals)
            checkRange(sh.goalCap, 5, kMaxCapacity, "the goal places");
        else
            checkRange(sh.goalCap, 0, 0, "the goal places");
        checkRange(sh.initialNodes, 1000, 30000, "the node capacity");
        checkRange(pool, sh.initialNodes, kMaxNodes, "the node pool size");
    } else if (sh.varCap != 0 || sh.conCap != 0 || sh.goalCap != 0 || sh.initialNodes != 0 ||
               pool != 0 || flags != 0) {
        refuse("record file is corrupt: sizes given for a store never sized");
    }

    rec.modelKind = r.i16("modelKind");
    rec.printerType = r.i16("printerType");
    rec.monoDisplay = r.i16("monoDisplay");
    rec.normalColour = r.i16("normalColour");
    rec.fieldColour = r.i16("fieldColour");
    rec.titleColour = r.i16("titleColour");
    rec.EntryMode = r.i16("EntryMode");
    rec.hostStatus = r.i16("hostStatus");
    rec.modelPresent = r.i16("modelPresent");
    rec.hostField10 = r.raw(static_cast<std::size_t>(v.hostBytes10), "host field");
    rec.numVars = r.i16("numVars");
    rec.numCons = r.i16("numCons");
    if (v.hasGoals)
        rec.numGoals = r.i16("numGoals");
    else
        rec.objSense = r.i16("objSense");
    rec.editingState = static_cast<EditingState>(r.i16("editingState"));
    if (v.hasQuadratic)
        rec.auxRows = r.i16("auxRows");
    else
        rec.hostField15 = r.i16("host field");
    rec.packColumn = r.i16("packColumn");
    rec.hostField17 = r.raw(static_cast<std::size_t>(v.hostBytes17), "host field");
    rec.freeNode = r.i16("freeNode");
    rec.hostField19 = r.raw(static_cast<std::size_t>(v.hostBytes19), "host field");
    rec.problemName = r.text("problemName");
    for (std::string& t : rec.hostTexts)
        t = r.text("hostTexts");
    const std::uint8_t* stored = r.bytes(rec.hostField22.size(), "host field");
    std::memcpy(rec.hostField22.data(), stored, rec.hostField22.size());
    for (float& f : rec.headerValues)
        f = r.f32("headerValues");

    checkRange(rec.numVars, 0, v.nameTableSize, "numVars");
    checkRange(rec.numCons, 0, kMaxCount, "numCons");
    checkRange(rec.numGoals, 0, kMaxCount, "numGoals");
    if (sized) {
        checkRange(rec.numVars, 0, sh.varCap, "numVars");
        checkRange(rec.numCons, 0, sh.conCap, "numCons");
        if (v.hasGoals) checkRange(rec.numGoals, 0, sh.goalCap, "numGoals");
        if (v.hasQuadratic && rec.auxRows != auxRowsFor(sh.conCap))
            refuse("record file is corrupt: auxRows does not fit the constraint places");
    }
    rec.setShape(sized ? sh : HostRecord::StoreShape{});

    const auto& layout = recordLayout(kind);
    int count = r.u16("arrays");
    if (count != (sized ? static_cast<int>(layout.size()) : 0))
        refuse("record file is corrupt: wrong number of arrays for its editor");
    if (sized) {
        LayoutSizes z;
        z.n5 = sh.varCap;
        z.m5 = sh.conCap;
        z.g5 = sh.goalCap;
        z.aux = v.hasQuadratic ? rec.auxRows : 0;
        z.nz = pool;
        z.integerLinear = sh.integerLinear;
        z.fewVars = sh.fewVars;
        scanArrays(r, layout, z);
        for (const ArrayEntry& e : layout)
            readArray(r, rec, e, z);
        checkNodes(rec, sh.varCap);
    }

    // An MPS read grows the table by the constraint names it keeps behind the variables.
    int names = r.u16("name table");
    if (names < v.nameTableSize || names > v.nameTableSize + kMaxCount)
        refuse("record file is corrupt: the name table has the wrong size");
    rec.store.varName.grow(names);
    for (std::string& name : rec.store.varName.raw())
        name = r.text("name table");
    std::uint32_t trailing = r.u32("host bytes");
    if (trailing > r.left()) refuse("record file is truncated (in the host bytes)");
    rec.trailingHostBytes = r.raw(trailing, "host bytes");
    if (r.left() != 0) refuse("record file is corrupt: bytes after the end of the record");
    return rec;
}

HostRecord loadRecord(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) refuse("cannot be read: " + ec.message());
    if (size > kMaxFileBytes) refuse("record file is too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) refuse(std::string("cannot be opened: ") + std::strerror(errno));
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()) || in.peek() != EOF)
        refuse("record file changed while being read");
    return loadRecordFromBytes(bytes);
}

HostRecord loadRecord(const std::filesystem::path& file, EditorKind expected) {
    HostRecord rec = loadRecord(file);
    if (rec.kind() != expected)
        refuse(std::string("record file is for ") + rec.variant().programName + ", not " +
               variantFor(expected).programName);
    return rec;
}

void saveRecord(const HostRecord& rec, const std::filesystem::path& file) {
    std::string bytes = recordToBytes(rec);
    try {
        writeFileAtomically(file, bytes);
    } catch (const std::system_error& e) {
        refuse(e.code().message());
    }
}

}  // namespace oredit
